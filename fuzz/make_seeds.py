#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz/corpus/<target>/seed-*.

The record seeds are laid out as the program stores them; the scoring and
editor seeds end in the bytes FuzzedDataProvider reads from the end of an
input (see the targets). Findings kept as regression inputs are named
finding-* and are not touched here. Run from anywhere:
    python3 fuzz/make_seeds.py
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures")


def cp1252(text):
    return text.encode("cp1252")


def field(text, maximum, length=None):
    data = cp1252(text)[:maximum]
    stored = len(data) if length is None else length
    return bytes([stored]) + data + bytes(maximum - len(data))


def report_record(number, club, division, date, contact, address, phone, email, district,
                  year):
    record = struct.pack("<i", number)
    for text, maximum in ((club, 35), (division, 20), (date, 15), (contact, 35),
                          (address, 50), (phone, 12), (email, 35), (district, 35), (year, 4)):
        record += field(text, maximum)
    record += bytes(2)
    assert len(record) == 256
    return record


def result_record(event, athlete, birth, result, points, place, date, mark):
    record = struct.pack("<i", event)
    for text, maximum in ((athlete, 30), (birth, 4), (result, 10), (points, 4), (place, 25),
                          (date, 5), (mark, 20)):
        record += field(text, maximum)
    record += bytes(3)
    assert len(record) == 112
    return record


class Tail:
    """FuzzedDataProvider's integers, in the order the target asks for them."""

    def __init__(self):
        self.consumed = []

    def integral(self, value, low, high):
        span = high - low
        offset = value - low
        count = 0
        while count < 8 and (span >> (8 * count)) > 0:
            count += 1
        raw = offset.to_bytes(count, "big") if count else b""
        self.consumed += list(raw)  # the first byte read is the most significant
        return self

    def boolean(self, value):
        return self.integral(int(value), 0, 255)

    def bytes(self):
        return bytes(reversed(self.consumed))


def provider_string(text):
    return text.replace(b"\\", b"\\\\") + b"\\x"


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


def main():
    # RAPPORT.VSR
    first = report_record(1, "Ørsta IL", "Veteran 2  Kvinner", "15.10.2023", "Kari Nordmann",
                          "Postboks 12, 6151 Ørsta", "70 00 00 00", "post@orsta.example",
                          "Møre og Romsdal", "2023")
    second = report_record(2, "Ørsta IL", "Veteran 1  Menn", "01.09.2024", "Ola Åsen",
                           "Storgata 1", "12345678", "ola@example.no", "Sunnmøre", "2024")
    write("report_list", "one", first)
    write("report_list", "two", first + second)
    write("report_list", "swapped", second + first)
    write("report_list", "wild-numbers",
          struct.pack("<i", -1) + first[4:] + struct.pack("<i", 0x7FFFFFFF) + second[4:])
    write("report_list", "short-tail", first + second[:100])
    write("report_list", "long-lengths", struct.pack("<i", 1) + bytes([0xFF]) * 252)

    # RAPPnn.VSR; the group and the bool of loading through a file at the end.
    records = (result_record(1, "Kari Nordmann", "1971", "12.34", "827", "Bergen", "12.06", "")
               + result_record(30, "Ola Åsen", "1950", "12.03", ">200", "Ørsta", "01.07",
                               "(7.26)")
               + result_record(5, "Per Hekk", "1960", "15.2", "700", "Oslo", "3.5", "(0.84)"))
    write("group_file", "three", records + Tail().integral(1, 1, 5).boolean(1).bytes())
    write("group_file", "five-rows",
          records + records[:224] + Tail().integral(3, 1, 5).boolean(0).bytes())
    write("group_file", "wild",
          struct.pack("<i", -7) + records[4:112] + struct.pack("<i", 99) + records[116:224]
          + bytes([0xFF]) * 60 + Tail().integral(5, 1, 5).boolean(1).bytes())

    # Windows-1252 text
    write("windows1252", "all-bytes", bytes(range(256)))
    write("windows1252", "text", cp1252("“Hei” – Ærlig €5 … Ørsta ™ Šđ".replace("đ", "d")))
    write("windows1252", "utf16", "Kule (7,26) € ✓ 🏃".encode("utf-16-le"))

    # Whole numbers
    for name, text in (("year", " 1971"), ("sign", "-1950"), ("huge", "99999999999"),
                       ("zeros", "  000000000002147483647x"), ("limit", "2147483648"),
                       ("tab", "\t12"), ("fullwidth", "１２")):
        write("whole_number", name, text.encode("utf-8"))

    # Scoring: event, result and birth-year texts, then the integers.
    def scoring(event, result, birth, gender, year, rounding, named, number, any_event):
        data = b"".join(provider_string(t.encode("utf-8")) for t in (event, result, birth))
        tail = (Tail().boolean(0).integral(gender, 0, 2)
                .integral(year, -2**31, 2**31 - 1).boolean(rounding).boolean(0)
                .boolean(named))
        if named:
            tail.integral(number, 1, 34)
        tail.integral(any_event, -2**31, 2**31 - 1)
        return data + tail.bytes()

    write("scoring", "sprint", scoring("100 m", "12,34", "1971", 2, 2023, 1, 0, 0, 1))
    write("scoring", "manual", scoring("100 m", "1234", "1950", 1, 2023, 1, 0, 0, 1))
    write("scoring", "clock", scoring("Maraton", "3:05:12,4", "1948", 2, 2024, 1, 0, 0, 21))
    write("scoring", "throw", scoring("(7.26)", "12.03", "1940", 2, 2023, 0, 1, 30, 30))
    write("scoring", "jump", scoring("", "1,45", "", 1, 2023, 1, 1, 23, -5))
    write("scoring", "wild-years",
          scoring("100 m", "9.99", "2147483647", 2, -2**31, 1, 0, 0, 2**31 - 1))

    # Editor text files: the text, then the integers.
    def editor(text, repeat, files, first_line, start, piece, fail_at=None):
        tail = Tail().boolean(repeat > 1)
        if repeat > 1:
            tail.integral(repeat, 1, 64)
        tail.boolean(files)
        tail.integral(first_line, 0, 40).integral(start, 0, 64000).boolean(0)
        tail.integral(piece, 1, 70000).boolean(fail_at is not None)
        data = provider_string(text)
        if fail_at is not None:
            tail.integral(fail_at, 0, len(text) * repeat)
        return data + tail.bytes()

    with open(os.path.join(FIXTURES, "output", "rapport_one_result.txt"), "rb") as f:
        report = f.read()
    write("editor_portion", "report", editor(report, 1, True, 0, 0, 70000))
    write("editor_portion", "report-portions", editor(report, 40, True, 3, 0, 4096))
    write("editor_portion", "line-ends", editor(b"a\r\nb\nc\rd\r\r\ne\n\n", 1, True, 1, 0, 3))
    write("editor_portion", "read-failure", editor(report, 2, False, 0, 0, 100, 250))

    # Batch lines of pontarel-cli points
    write("cli_batch", "lines",
          "2\t2023\t1971\t100 m\t12,34\n1\t2023\t1950\tKule\t9.87\n0\t2023\t\t100 m\t12.3\n"
          .encode("utf-8"))
    write("cli_batch", "bom-crlf", b"\xEF\xBB\xBF2\t2023\t1971\t100 m\t1234\r\n2\t-5\t\t\t")
    write("cli_batch", "malformed",
          b"3\t2023\t1971\t100 m\t12\n2\t2023\n2\t2023\t1971\t100 m\t12\textra\n"
          b"2\t99999999999\t1\ta\tb\n1\t2023\t-2147483648\t\xff\xfe\t1.2.3.4.5.6\n")

    # Last season's division list, as written and as edited by hand.
    write("division_list", "written",
          "Menn\t1\tØrsta IL\t2. divisjon  Menn\nKvinner\t3\tVolda TI\t3. divisjon  Kvinner\n"
          .encode("utf-8"))
    write("division_list", "bom-crlf-damaged",
          b"\xEF\xBB\xBFMenn\t2\tFana IL\t2. div  Menn\r\n\r\nKvinner\t5\tX\tY\r\n"
          b"Barn\t1\tZ\tW\nMenn\t1\t \t\nMenn\t1\tA\n\xff\xfe\t4\t\xc3\x98\t")

    # Owner files of an open report.
    write("owner_file", "written",
          b"PONTAREL-EIER\nbruker=kari\nmaskin=kontor-pc\nprosess=4242\n"
          b"siden=2023-10-15T08:30:00Z\nnokkel=3f2a9c1b7d6e\n")
    write("owner_file", "damaged",
          b"PONTAREL-EIER\r\nbruker=\xff\xfe\nmaskin= \x00 \nprosess=-99999999999999999999\n"
          b"siden=ikke en dato\nnokkel==\n=\nmaskin=to\n")


if __name__ == "__main__":
    main()
