#!/usr/bin/env python3
"""The user guide as one HTML page with its pictures, for the installers.

    userguide-html.py GUIDE.md OUTDIR

Writes OUTDIR/index.html from the Markdown guide (Python-Markdown, Debian's
python3-markdown) and copies beside it every picture and file the guide
refers to, under the same relative name (screenshots/mainwindow.png), so the
folder can be opened in a browser wherever it is installed. The headings get
the anchors GitHub gives them, so the guide's own links (#første-start) work
in both places. Fails, naming what is wrong, on a picture or file that is not
there, on a link to a heading that does not exist, and on a link that leaves
the guide's folder; a folder of an earlier run is emptied first, so nothing
that the guide no longer shows is installed.
"""

import html
import os
import re
import shutil
import sys
import urllib.parse

import markdown

TITLE = "PONTAREL brukerveiledning"

STYLE = """
body { font-family: "Liberation Sans", Arial, sans-serif; max-width: 60em;
       margin: 1em auto; padding: 0 1em; line-height: 1.45; color: #111; }
h1, h2 { border-bottom: 1px solid #ccc; padding-bottom: 0.2em; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.5em; text-align: left;
         vertical-align: top; }
th { background: #eee; }
code { background: #f3f3f3; padding: 0 0.2em; }
img { max-width: 100%; height: auto; border: 1px solid #ddd; }
"""


def github_slug(value, separator):
    """The anchor GitHub gives a heading: small letters, letters and digits
    of any alphabet kept, blanks made hyphens, other signs dropped."""
    value = re.sub(r"[^\w\- ]", "", value.strip().lower())
    return value.replace(" ", separator)


def fail(message):
    sys.stderr.write("userguide-html: %s\n" % message)
    sys.exit(1)


def main():
    if len(sys.argv) != 3:
        fail("usage: userguide-html.py GUIDE.md OUTDIR")
    source, outdir = sys.argv[1], sys.argv[2]
    srcdir = os.path.dirname(os.path.abspath(source))
    with open(source, encoding="utf-8") as f:
        text = f.read()

    converter = markdown.Markdown(
        extensions=["tables", "sane_lists", "toc"],
        extension_configs={"toc": {"slugify": github_slug}},
        output_format="html5",
    )
    body = converter.convert(text)

    ids = set(re.findall(r'\sid="([^"]+)"', body))
    files = []
    for attribute, target in re.findall(r'\s(href|src)="([^"]*)"', body):
        target = html.unescape(target)
        if target.startswith("#"):
            if urllib.parse.unquote(target[1:]) not in ids:
                fail("%s: link to a heading that is not there: %s" % (source, target))
            continue
        if re.match(r"^[a-z]+:", target):
            continue  # mailto:, https:
        path = urllib.parse.unquote(target.split("#", 1)[0])
        normal = os.path.normpath(path)
        if os.path.isabs(normal) or normal.startswith(".."):
            fail("%s: %s leaves the guide's folder" % (source, target))
        if not os.path.isfile(os.path.join(srcdir, normal)):
            fail("%s: %s is not there" % (source, target))
        files.append(normal)

    if os.path.isdir(outdir):
        shutil.rmtree(outdir)
    os.makedirs(outdir)
    for name in sorted(set(files)):
        os.makedirs(os.path.join(outdir, os.path.dirname(name)), exist_ok=True)
        shutil.copyfile(os.path.join(srcdir, name), os.path.join(outdir, name))

    page = (
        "<!DOCTYPE html>\n"
        '<html lang="nb">\n<head>\n<meta charset="utf-8">\n'
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        "<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n%s\n</body>\n</html>\n"
        % (TITLE, STYLE, body)
    )
    with open(os.path.join(outdir, "index.html"), "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
