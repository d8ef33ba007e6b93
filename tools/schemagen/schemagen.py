"""Generates the schema tables and partial records from the EXPRESS schema.

Usage: schemagen.py SCHEMA.exp OUTPUT_DIR EMITTER...  (or --check to only check the model)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import emit_descriptors  # noqa: E402
import emit_handles  # noqa: E402
import emit_partials  # noqa: E402
import emit_step  # noqa: E402
import express  # noqa: E402
import model as schema_model  # noqa: E402

EMITTERS = {
    "descriptors": emit_descriptors,
    "handles": emit_handles,
    "partials": emit_partials,
    "step": emit_step,
}


def load(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = schema_model.build(express.parse(text))
    checks.check(m)
    return m


def write_if_changed(path, text):
    # Unchanged output keeps its time stamp, so dependants are not rebuilt.
    try:
        with open(path, encoding="utf-8", newline="\n") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    schema_path = argv[1]
    try:
        m = load(schema_path)
    except express.SchemaError as error:
        print(f"schemagen: {os.path.basename(schema_path)}: {error}", file=sys.stderr)
        return 1
    if argv[2] == "--check":
        return 0
    out_dir = argv[2]
    os.makedirs(out_dir, exist_ok=True)
    source_name = os.path.basename(schema_path)
    for name in argv[3:]:
        emitter = EMITTERS[name]
        for file_name, text in emitter.emit(m, source_name):
            write_if_changed(os.path.join(out_dir, file_name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
