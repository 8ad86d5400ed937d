#!/usr/bin/env python3
"""The catalogues against the texts the program uses.

Every text the user sees is written once, in Russian, as T("…"), qT("…") or
caption("…"); as the title on the first comment line of an example scene;
and as what gettext's xgettext finds to translate in the desktop entry and the
AppStream metainfo, which the build translates from the same catalogues.
Adjacent string literals are joined, as the compiler joins them. Each
catalogue in data/lang must translate every one of them, and nothing else;
the short forms of the controls' captions (msgctxt "short") may only shorten
a text the program uses. A translation keeps the placeholders {1}, {2}, … of
its text, and starts and ends with a line break where the text does.

  catalogue_check.py ROOT          check, and say what is wrong
  catalogue_check.py ROOT --texts  print the texts the program uses
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\'}


def unescape(s):
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), s)


# T( or qT(, an optional language argument, then one or more literals.
CALL = re.compile(r'\b(?:q?T|caption)\(\s*(?:\w+,\s*)?((?:"(?:[^"\\\n]|\\.)*"\s*)+)')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def used_texts(root):
    texts = set()
    for path in sorted((root / 'src').rglob('*')) + sorted((root / 'web' / 'src').rglob('*')):
        if path.suffix not in ('.cpp', '.h', '.inc'):
            continue
        code = path.read_text(encoding='utf-8')
        # Comments may quote a text; only code uses one.
        code = re.sub(r'//[^\n]*', '', code)
        for call in CALL.finditer(code):
            texts.add(''.join(unescape(m.group(1)) for m in LITERAL.finditer(call.group(1))))
    for scene in sorted((root / 'data' / 'examples').glob('*.txt')):
        for line in scene.read_text(encoding='utf-8').splitlines()[:20]:
            line = line.strip()
            if len(line) > 1 and line.startswith('#'):
                texts.add(line[1:].strip())
                break
    for entry in sorted((root / 'data').glob('*.desktop')) + sorted((root / 'data').glob('*.metainfo.xml.in')):
        texts |= {i for c, i, t, f in extracted(entry)}
    return texts


def extracted(path):
    """What xgettext finds to translate in a desktop entry or metainfo."""
    with tempfile.TemporaryDirectory() as tmp:
        # xgettext knows a metainfo file by its name.
        copy = pathlib.Path(tmp) / path.name.removesuffix('.in')
        shutil.copy(path, copy)
        kind = ['--language=Desktop'] if copy.suffix == '.desktop' else []
        pot = pathlib.Path(tmp) / 'texts.pot'
        subprocess.run(['xgettext', *kind, '-o', str(pot), str(copy)], check=True)
        return read_po(pot)


def read_po(path):
    """[(context, id, translation, fuzzy)], the header left out."""
    entries, entry, field, fuzzy = [], {}, None, False

    def flush():
        nonlocal entry, field, fuzzy
        if 'msgid' in entry and entry['msgid']:
            entries.append((entry.get('msgctxt'), entry['msgid'], entry.get('msgstr', ''), fuzzy))
        entry, field, fuzzy = {}, None, False

    for line in path.read_text(encoding='utf-8').splitlines() + ['']:
        if line.startswith('#,'):
            if 'msgid' in entry:
                flush()
            fuzzy = 'fuzzy' in line
        elif line.startswith('#'):
            continue
        elif m := re.match(r'(msgctxt|msgid|msgstr) "(.*)"$', line):
            if m.group(1) != 'msgstr' and 'msgid' in entry:
                keep = fuzzy
                flush()
                fuzzy = keep
            field = m.group(1)
            entry[field] = unescape(m.group(2))
        elif line.startswith('"') and field:
            entry[field] += unescape(line[1:-1])
        elif not line.strip():
            flush()
    return entries


def placeholders(s):
    return sorted(re.findall(r'\{\d\}', s))


def check(root):
    used = used_texts(root)
    faults = []
    catalogues = sorted((root / 'data' / 'lang').glob('*.po'))
    if not catalogues:
        faults.append('data/lang holds no catalogue')
    for po in catalogues:
        name = po.relative_to(root)
        entries = read_po(po)
        full = {i for c, i, s, f in entries if c is None}
        for text in sorted(used - full):
            faults.append(f'{name}: lacks {text!r}')
        for context, text, translation, fuzzy in entries:
            where = f'{name}: {text!r}' + (f' (msgctxt {context!r})' if context else '')
            if context not in (None, 'short'):
                faults.append(f'{where}: unknown msgctxt')
            if text not in used:
                faults.append(f'{where}: no longer used by the program')
            if not translation:
                faults.append(f'{where}: not translated')
            if fuzzy:
                faults.append(f'{where}: marked fuzzy')
            if context is None and placeholders(text) != placeholders(translation):
                faults.append(f'{where}: placeholders {placeholders(translation)} '
                              f'instead of {placeholders(text)}')
            for end, edge in (('starts', lambda t: t[:1]), ('ends', lambda t: t[-1:])):
                if translation and (edge(text) == '\n') != (edge(translation) == '\n'):
                    faults.append(f'{where}: {end} with a line break where the text does not, '
                                  f'or the other way round')
        seen = [(c, i) for c, i, s, f in entries]
        for key in sorted({k for k in seen if seen.count(k) > 1}, key=str):
            faults.append(f'{name}: {key[1]!r} twice')
    return faults


def main():
    root = pathlib.Path(sys.argv[1])
    if sys.argv[2:] == ['--texts']:
        for t in sorted(used_texts(root)):
            print(repr(t))
        return 0
    faults = check(root)
    for f in faults:
        print(f)
    print(f'{len(used_texts(root))} texts used; {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
