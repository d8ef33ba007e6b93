"""The schema generator stops on a schema that breaks the expected totals, naming the entity."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.environ.get("SCHEMAGEN_DIR", "tools/schemagen"))

import checks  # noqa: E402
import express  # noqa: E402
import model  # noqa: E402
import schemagen  # noqa: E402

SOURCE = os.environ.get("SCHEMA_SOURCE", "schema/IFC151.exp")
GENERATOR = os.path.abspath(
    os.path.join(os.environ.get("SCHEMAGEN_DIR", "tools/schemagen"), "schemagen.py"))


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
        # Two generations in processes of their own, with other string hashes, from copies of
        # the schema in two folders: every output file has the same bytes, so neither the
        # order of a set nor where the schema or the output lies reaches the generated code.
        def generate(folder, hash_seed):
            source = os.path.join(folder, "IFC151.exp")
            shutil.copyfile(SOURCE, source)
            out = os.path.join(folder, "out")
            env = dict(os.environ, PYTHONHASHSEED=hash_seed)
            subprocess.run([sys.executable, GENERATOR, source, out, *sorted(schemagen.EMITTERS)],
                           env=env, check=True, cwd=folder)
            files = {}
            for name in sorted(os.listdir(out)):
                with open(os.path.join(out, name), "rb") as f:
                    files[name] = f.read()
            return files

        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            first = generate(a, "1")
            second = generate(b, "2")
            self.assertEqual(sorted(first), sorted(second))
            for name, data in first.items():
                with self.subTest(name):
                    self.assertEqual(data, second[name])
                    self.assertTrue(name.endswith(".gen.h") or name.endswith(".gen.cpp"))
                    text = data.decode("utf-8")
                    self.assertTrue(
                        text.startswith("// Generated from IFC151.exp by tools/schemagen/"))
                    self.assertNotIn(a, text)
            self.assertGreaterEqual(len(first), len(schemagen.EMITTERS))

if __name__ == "__main__":
    unittest.main()
