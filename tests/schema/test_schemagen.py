"""The schema generator stops on a schema that breaks the expected totals, naming the entity."""

import os
import sys
import unittest

sys.path.insert(0, os.environ.get("SCHEMAGEN_DIR", "tools/schemagen"))

import checks  # noqa: E402
import emit_descriptors  # noqa: E402
import emit_partials  # noqa: E402
import express  # noqa: E402
import model  # noqa: E402

SOURCE = os.environ.get("SCHEMA_SOURCE", "schema/IFC151.exp")


def load_text():
    with open(SOURCE, encoding="utf-8") as f:
        return f.read()


def check_text(text):
    m = model.build(express.parse(text))
    checks.check(m)
    return m


class SchemaGeneratorTest(unittest.TestCase):
    def test_accepts_the_schema_source(self):
        m = check_text(load_text())
        self.assertEqual(len(m.entities), 186)

    def test_stops_naming_the_offending_entity(self):
        cases = [
            # (what is changed, replaced text, replacement, words the message names)
            ("an abstract entity made concrete",
             "ENTITY IfcRoot\n  ABSTRACT SUPERTYPE", "ENTITY IfcRoot\n  SUPERTYPE", "IfcRoot"),
            ("an inverse attribute removed",
             "    OfTable : IfcTable FOR Rows;\n", "", "inverse attributes"),
            ("an attribute added to an empty entity",
             "ENTITY IfcClosedShell\n  SUBTYPE OF (IfcConnectedFaceSet);\n",
             "ENTITY IfcClosedShell\n  SUBTYPE OF (IfcConnectedFaceSet);\n    X : REAL;\n",
             "IfcClosedShell"),
            ("a redeclaration removed",
             "    SELF\\IfcNamedUnit.Dimensions", "    Dimensions", "DERIVE redeclarations"),
            ("a select member changed",
             "   (IfcBooleanResult\n   );", "   (IfcBoundingBox\n   );", "IfcCsgSelect"),
            ("an unknown attribute type",
             "    Depth : REAL;", "    Depth : IfcNoSuchType;", "IfcExtrudedAreaSolid.Depth"),
        ]
        text = load_text()
        for what, old, new, named in cases:
            with self.subTest(what):
                self.assertIn(old, text)
                with self.assertRaises(express.SchemaError) as raised:
                    check_text(text.replace(old, new, 1))
                self.assertIn(named, str(raised.exception))

    def test_output_is_the_same_bytes_on_every_run(self):
        m = check_text(load_text())
        first = emit_descriptors.emit(m, "IFC151.exp") + emit_partials.emit(m, "IFC151.exp")
        m = check_text(load_text())
        second = emit_descriptors.emit(m, "IFC151.exp") + emit_partials.emit(m, "IFC151.exp")
        self.assertEqual(first, second)
        for name, text in first:
            self.assertTrue(name.endswith(".gen.h") or name.endswith(".gen.cpp"))
            self.assertTrue(text.startswith("// Generated from IFC151.exp by tools/schemagen/"))
            self.assertNotIn("/work/", text)


if __name__ == "__main__":
    unittest.main()
