#include "reporting/reporttextreader.h"

#include "common/windows1252.h"
#include "reporting/reporttextfile.h"
#include "reporting/totalreport.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace reporttext {

namespace {

// Every label ends in blanks up to 18 characters, then this.
constexpr QStringView kLabelColon = u":";
// An event label never holds this many blanks in a row; the athlete column
// starts after such a run (the label's padding, the empty column 1 and the
// gaps before and after it).
constexpr int kLabelGap = 6;

const QString kBeforeTitle = u"linjen står foran tittellinjen og hører ikke til rapporten"_qs;
const QString kNotHeader = u"linjen passer ikke i rapportens hode"_qs;
const QString kBeforeGroup = u"linjen står foran første gruppe"_qs;
const QString kNoSum =
    u"gruppene har ingen SUM-linje, så kolonnene i resultatlisten kan ikke finnes"_qs;
const QString kOffColumns = u"linjen følger ikke kolonnene i resultatlisten"_qs;

bool isBlank(QChar c)
{
    return c == u' ';
}

bool allBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isBlank);
}

QStringView rightTrimmed(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QStringView trimmed(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return rightTrimmed(text);
}

// A line as a finding names it: without outer blanks, and no longer than a
// listing's line could be, whatever a damaged file holds.
QString shownText(QStringView line)
{
    const QStringView text = trimmed(line);
    return text.first(std::min<qsizetype>(text.size(), 200)).toString();
}

// Characters [from, to) of a line, blanks where the line is shorter: the
// editor may have removed the blanks at its end.
QStringView span(QStringView line, qsizetype from, qsizetype to)
{
    from = std::clamp<qsizetype>(from, 0, line.size());
    to = std::clamp<qsizetype>(to, from, line.size());
    return line.sliced(from, to - from);
}

bool blankSpan(QStringView line, qsizetype from, qsizetype to)
{
    return allBlank(span(line, from, to));
}

bool isWholeNumber(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The words of a single-word column: no blank inside.
bool isWord(QStringView text)
{
    return !trimmed(text).contains(u' ');
}

const std::array<QStringView, 8> kHeaderLabels = {
    u"Klubbnavn", u"Divisjon", u"Pr. dato", u"Kontaktperson",
    u"Adresse",   u"Telefon",  u"E-post",   u"Krets",
};

QString *headerField(ReportRecord &record, int index)
{
    QString *fields[] = {&record.clubName,      &record.divisionAndGender, &record.reportDate,
                         &record.contactPerson, &record.address,           &record.phone,
                         &record.email,         &record.district};
    return fields[index];
}

// «Label<blanks>:  value»: the label trimmed and the value.
struct Labelled
{
    QStringView label;
    QStringView value;
};

std::optional<Labelled> labelled(QStringView line)
{
    const qsizetype colon = line.indexOf(kLabelColon);
    if (colon < 0)
        return std::nullopt;
    // The writer puts two blanks after the colon; an editor may have left one.
    QStringView value = line.sliced(colon + 1);
    for (int blanks = 0; blanks < 2 && value.startsWith(u' '); ++blanks)
        value = value.sliced(1);
    return Labelled{trimmed(line.first(colon)), rightTrimmed(value)};
}

// The first field of a listing line: its text before the first run of
// kLabelGap blanks (all of it without one), and where the run ends.
struct FirstField
{
    QStringView text;
    qsizetype restStart = 0;
};

FirstField firstField(QStringView line)
{
    const QString gap(kLabelGap, u' ');
    const qsizetype at = line.indexOf(gap);
    if (at < 0)
        return {rightTrimmed(line), line.size()};
    qsizetype end = at + kLabelGap;
    while (end < line.size() && isBlank(line[end]))
        ++end;
    return {line.first(at), end};
}

int groupOfTitle(QStringView text)
{
    for (int group = 1; group <= kGroupCount; ++group) {
        if (text == groupListTitle(group))
            return group;
    }
    return 0;
}

// The most common value, the largest of equally common ones.
qsizetype mostCommon(const QList<qsizetype> &values)
{
    QHash<qsizetype, int> counts;
    qsizetype best = -1;
    int bestCount = 0;
    for (const qsizetype value : values) {
        const int count = ++counts[value];
        if (count > bestCount || (count == bestCount && value > best)) {
            best = value;
            bestCount = count;
        }
    }
    return best;
}

// The run of non-blanks that ends just before `end`; empty when a blank
// stands there.
QStringView wordEndingAt(QStringView line, qsizetype end)
{
    if (end <= 0 || end > line.size())
        return {};
    qsizetype start = end;
    while (start > 0 && !isBlank(line[start - 1]))
        --start;
    return line.sliced(start, end - start);
}

struct Candidate
{
    int line = 0;
    int group = 0;
    QStringView text;
    QStringView label;
    QStringView points;
    QStringView result;
    bool placed = true;
};

// Splits the columns [from, to) of every candidate into a free text that may
// hold blanks (athlete, place) followed, after a gap, by a single word (birth
// year, date). Returns where the word column starts. Of the splits that fit
// every line, the one whose widths are those of its longest texts wins; of
// equal ones, the one with the wider word column. `fullEnd`, when above 0, is
// where the lines end before the editor touched them.
qsizetype splitWordColumn(const QList<Candidate *> &lines, qsizetype from, qsizetype to,
                          qsizetype fullEnd)
{
    qsizetype best = -1;
    int bestScore = -1;
    qsizetype bestWordWidth = -1;
    for (qsizetype start = from + kGap; start <= to; ++start) {
        qsizetype freeWidth = 0;
        qsizetype wordWidth = 0;
        bool fits = true;
        for (const Candidate *c : lines) {
            if (!blankSpan(c->text, start - kGap, start)) {
                fits = false;
                break;
            }
            const QStringView word = rightTrimmed(span(c->text, start, to));
            if (!isWord(word) || (!word.isEmpty() && isBlank(word.front()))) {
                fits = false;
                break;
            }
            wordWidth = std::max(wordWidth, word.size());
            freeWidth = std::max(freeWidth, rightTrimmed(span(c->text, from, start - kGap)).size());
        }
        if (!fits)
            continue;
        int score = freeWidth == start - kGap - from ? 1 : 0;
        if (fullEnd > 0)
            score += start + wordWidth + kGap == fullEnd ? 1 : 0;
        else
            score += wordWidth == to - start ? 1 : 0;
        if (score > bestScore || (score == bestScore && wordWidth > bestWordWidth)) {
            best = start;
            bestScore = score;
            bestWordWidth = wordWidth;
        }
    }
    return best;
}

// Placing a result line by what it says rather than where it stands, so
// that a name made longer or shorter in an editor, a tab, or a blank more or
// less before the points does not lose the result. The line must read
//
//   EVENT[(MARK)]  ATHLETE  [BIRTH YEAR]  RESULT  POINTS  [PLACE]  [DATE]
//
// with the event a name of the catalogue, the birth year four digits, the
// result a number (digits, points, commas, colons), the points a whole
// number or the capped «>200», the date digits with at least one point. A
// line whose words fit this in more than one way, or not at all, is left to
// the columns.
constexpr qsizetype kLongestContentLine = 400;

struct Word
{
    qsizetype start = 0;
    qsizetype end = 0;
};

QList<Word> wordsOf(QStringView line, qsizetype from)
{
    QList<Word> words;
    qsizetype i = from;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i == line.size())
            break;
        const qsizetype start = i;
        while (i < line.size() && !line[i].isSpace())
            ++i;
        words.append({start, i});
    }
    return words;
}

bool allOf(QStringView text, bool (*accepts)(QChar))
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), accepts);
}

bool isDigitChar(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isYearWord(QStringView w)
{
    return w.size() == 4 && allOf(w, isDigitChar);
}

bool isResultWord(QStringView w)
{
    return allOf(w,
                 [](QChar c) { return isDigitChar(c) || c == u'.' || c == u',' || c == u':'; }) &&
           std::any_of(w.begin(), w.end(), isDigitChar);
}

bool isPointsWord(QStringView w)
{
    return allOf(w.startsWith(u'>') ? w.sliced(1) : w, isDigitChar);
}

bool isDateWord(QStringView w)
{
    return isResultWord(w) && w.contains(u'.') && !w.contains(u',') && !w.contains(u':');
}

// The event label the line starts with (at `from`): the longest name of the
// catalogue followed by a blank, the end, or a mark in brackets. Returns
// where the label ends, or -1.
qsizetype labelEnd(QStringView line, qsizetype from)
{
    qsizetype best = -1;
    for (int event = 1; event <= kEventCount; ++event) {
        const QStringView name = eventName(event);
        if (!line.sliced(from).startsWith(name))
            continue;
        qsizetype end = from + name.size();
        if (end < line.size() && line[end] == u'(') {
            const qsizetype close = line.indexOf(u')', end);
            if (close < 0)
                continue;
            end = close + 1;
        }
        if (end < line.size() && !line[end].isSpace())
            continue;
        best = std::max(best, end);
    }
    return best;
}

// The words [first, last) with what stands between them, a tab read as a
// blank.
QString between(QStringView line, const QList<Word> &words, qsizetype first, qsizetype last)
{
    if (first >= last)
        return {};
    return line.sliced(words[first].start, words[last - 1].end - words[first].start)
        .toString()
        .replace(u'\t', u' ');
}

// The rows of one line read by content, starting at `from`; empty when the
// content cannot decide. A line holding two results one after the other
// (joined in the editor) gives both.
QList<Result> placeByContent(QStringView line, qsizetype from = -1)
{
    // Two results joined are about 260 characters; a longer line is no
    // result line, and its words are not tried one against the other.
    if (line.size() > kLongestContentLine)
        return {};
    if (from < 0) {
        from = 0;
        while (from < line.size() && line[from].isSpace())
            ++from;
    }
    const qsizetype end = labelEnd(line, from);
    if (end < 0)
        return {};
    const QList<Word> words = wordsOf(line, end);
    const auto word = [&](qsizetype i) {
        return line.sliced(words[i].start, words[i].end - words[i].start);
    };
    // Where the birth year stands: the first birth year, result and points
    // in a row (a second is a result joined on after this one).
    qsizetype at = -1;
    bool withYear = true;
    for (qsizetype i = 0; at < 0 && i + 2 < words.size(); ++i) {
        if (isYearWord(word(i)) && isResultWord(word(i + 1)) && isPointsWord(word(i + 2)))
            at = i;
    }
    if (at < 0) {
        // Without a birth year: the first result with a point, comma or
        // colon followed by points. A digit before it (a name such as
        // «Utøver 1») could be the result itself, and a whole number could
        // be a birth year whose result is no number: the columns decide
        // such a line.
        withYear = false;
        for (qsizetype i = 0; at < 0 && i + 1 < words.size(); ++i) {
            if (isResultWord(word(i)) && isPointsWord(word(i + 1)))
                at = i;
        }
        if (at >= 0 && allOf(word(at), isDigitChar))
            return {};
        for (qsizetype i = 0; at >= 0 && i < at; ++i) {
            if (std::any_of(word(i).begin(), word(i).end(), isDigitChar))
                return {};
        }
    }
    if (at < 0)
        return {};
    const qsizetype pointsAt = at + (withYear ? 2 : 1);

    Result row;
    const QStringView label = line.sliced(from, end - from);
    row.event = label.toString();
    row.athlete = between(line, words, 0, at);
    row.birthYear = withYear ? word(at).toString() : QString();
    row.result = word(pointsAt - 1).toString();
    row.points = ResultPoints(word(pointsAt).toString());
    row.eventNumber = findEvent(label);
    if (const qsizetype bracket = label.indexOf(u'('); bracket >= 0)
        row.mark = label.sliced(bracket).toString();

    // After the points: place and date, up to another result joined on.
    qsizetype tailEnd = words.size();
    QList<Result> joined;
    for (qsizetype i = pointsAt + 1; i < words.size(); ++i) {
        if (labelEnd(line, words[i].start) < 0)
            continue;
        joined = placeByContent(line, words[i].start);
        if (!joined.isEmpty()) {
            tailEnd = i;
            break;
        }
    }
    qsizetype placeEnd = tailEnd;
    if (tailEnd > pointsAt + 1 && isDateWord(word(tailEnd - 1))) {
        placeEnd = tailEnd - 1;
        row.date = word(tailEnd - 1).toString();
    }
    row.place = between(line, words, pointsAt + 1, placeEnd);
    return QList<Result>{row} + joined;
}

QString decodeUtf8(QByteArrayView bytes, bool &valid)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    valid = !decoder.hasError();
    return text;
}

} // namespace

QList<Result> ReadReport::rowsOf(int group) const
{
    QList<Result> rows;
    if (group < 1 || group > kGroupCount)
        return rows;
    for (const ReadRow &read : groups[std::size_t(group - 1)])
        rows.append(read.row);
    return rows;
}

Report toReport(const ReadReport &read)
{
    ReportGroups groups;
    for (int g = 0; g < kGroupCount; ++g) {
        for (const ReadRow &row : read.groups[std::size_t(g)]) {
            groups[std::size_t(g)].rows.append(row.row);
            groups[std::size_t(g)].sources.append(row.line);
        }
    }
    return Report(QString(), QString(), read.header, groups, read.isReport);
}

QString decodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    bool valid = false;
    QString text = decodeUtf8(bytes, valid);
    if (valid)
        return text;
    return windows1252::decode(bytes);
}

ReadReport readReportBytes(QByteArrayView bytes)
{
    return readReportText(decodeText(bytes));
}

ReadReport readReportText(QStringView text)
{
    QList<QStringView> lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QStringView &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }

    ReadReport report;
    qsizetype i = 0;
    while (i < lines.size() && !trimmed(lines[i]).startsWith(kTitle))
        ++i;
    if (i == lines.size())
        return report;
    report.isReport = true;
    for (qsizetype before = 0; before < i; ++before) {
        if (!allBlank(lines[before]))
            report.unread.append({int(before + 1), kBeforeTitle, 0, shownText(lines[before])});
    }
    report.year = trimmed(trimmed(lines[i]).sliced(kTitle.size())).toString();
    report.header.year = report.year;
    ++i;

    // The header, up to the first group heading.
    std::array<bool, kHeaderLabels.size()> seen{};
    for (; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (allBlank(line))
            continue;
        const FirstField first = firstField(line);
        if (groupOfTitle(trimmed(first.text)) != 0)
            break;
        const std::optional<Labelled> field = labelled(line);
        const auto *found =
            field ? std::find(kHeaderLabels.begin(), kHeaderLabels.end(), field->label)
                  : kHeaderLabels.end();
        const std::size_t index = std::size_t(found - kHeaderLabels.begin());
        if (found == kHeaderLabels.end() || seen[index]) {
            report.unread.append({int(i + 1), kNotHeader, 0, shownText(line)});
            continue;
        }
        seen[index] = true;
        *headerField(report.header, int(index)) = field->value.toString();
    }

    // The listing, up to TOTALSUM.
    QList<Candidate> candidates;
    // The rows read, by group, in the order read; sorted by line at the end.
    QList<std::pair<int, ReadRow>> placedRows;
    QList<qsizetype> athleteStarts;
    QList<qsizetype> sumEnds;
    qsizetype pointsWidth = 0;
    qsizetype fullEnd = 0;
    int group = 0;
    for (; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (allBlank(line)) {
            fullEnd = std::max(fullEnd, line.size());
            continue;
        }
        const std::optional<Labelled> field = labelled(line);
        if (field && field->label == kTotalLabel) {
            report.totalPoints = trimmed(field->value).toString();
            break;
        }
        const FirstField first = firstField(line);
        const QStringView rest = trimmed(line.sliced(first.restStart));
        if (const int heading = groupOfTitle(trimmed(first.text));
            heading != 0 && (rest.isEmpty() || rest == kNoResultsText)) {
            group = heading;
            fullEnd = std::max(fullEnd, line.size());
            if (!rest.isEmpty())
                athleteStarts.append(first.restStart);
            continue;
        }
        if (trimmed(first.text) == kSumText && isWholeNumber(rest)) {
            sumEnds.append(rightTrimmed(line).size());
            pointsWidth = std::max(pointsWidth, rest.size());
            continue;
        }
        if (group == 0) {
            report.unread.append({int(i + 1), kBeforeGroup, 0, shownText(line)});
            continue;
        }
        fullEnd = std::max(fullEnd, line.size());
        if (first.restStart < line.size())
            athleteStarts.append(first.restStart);
        if (const QList<Result> rows = placeByContent(line); !rows.isEmpty()) {
            for (const Result &row : rows)
                placedRows.append({group, {row, int(i + 1)}});
            continue;
        }
        candidates.append({int(i + 1), group, line, first.text.trimmed(), {}, {}, true});
    }

    const auto reject = [&report](Candidate &c, const QString &reason) {
        c.placed = false;
        report.unread.append({c.line, reason, c.group, shownText(c.text)});
    };

    if (!candidates.isEmpty() && sumEnds.isEmpty()) {
        for (Candidate &c : candidates)
            reject(c, kNoSum);
    }
    const qsizetype athleteStart = mostCommon(athleteStarts);
    const qsizetype pointsEnd = mostCommon(sumEnds);

    // Points end where the SUM lines' points end, right-aligned.
    for (Candidate &c : candidates) {
        if (!c.placed)
            continue;
        const FirstField first = firstField(c.text);
        c.points = wordEndingAt(c.text, pointsEnd);
        if (first.text.size() > athleteStart - kLabelGap || first.restStart < athleteStart ||
            athleteStart < 0 || c.points.isEmpty() ||
            !blankSpan(c.text, pointsEnd, pointsEnd + 1)) {
            reject(c, kOffColumns);
            continue;
        }
        pointsWidth = std::max(pointsWidth, c.points.size());
    }
    // The result column ends three blanks before the widest points.
    const qsizetype resultEnd = pointsEnd - pointsWidth - kGap;
    qsizetype resultWidth = 0;
    for (Candidate &c : candidates) {
        if (!c.placed)
            continue;
        c.result = wordEndingAt(c.text, resultEnd);
        if (!blankSpan(c.text, resultEnd, pointsEnd - c.points.size())) {
            reject(c, kOffColumns);
            continue;
        }
        resultWidth = std::max(resultWidth, c.result.size());
    }
    const qsizetype resultStart = resultEnd - resultWidth;
    QList<Candidate *> placed;
    for (Candidate &c : candidates) {
        if (!c.placed)
            continue;
        if (!blankSpan(c.text, resultStart - kGap, resultEnd - c.result.size()) ||
            athleteStart > resultStart - kGap) {
            reject(c, kOffColumns);
            continue;
        }
        placed.append(&c);
    }

    // Athlete and birth year before the result; place and date after the
    // points.
    const qsizetype birthYearStart =
        placed.isEmpty() ? -1 : splitWordColumn(placed, athleteStart, resultStart - kGap, 0);
    const qsizetype placeStart = pointsEnd + kGap;
    qsizetype tailEnd = placeStart;
    for (const Candidate *c : placed)
        tailEnd = std::max(tailEnd, c->text.size());
    tailEnd = std::max(tailEnd, fullEnd);
    const qsizetype dateStart =
        placed.isEmpty()
            ? -1
            : splitWordColumn(placed, placeStart, tailEnd, fullEnd > placeStart ? fullEnd : 0);

    for (Candidate *c : placed) {
        if (birthYearStart < 0 || dateStart < 0 || !blankSpan(c->text, pointsEnd, placeStart)) {
            reject(*c, kOffColumns);
            continue;
        }
        Result row;
        const QStringView line = c->text;
        row.event = c->label.toString();
        row.athlete = rightTrimmed(span(line, athleteStart, birthYearStart - kGap)).toString();
        row.birthYear = trimmed(span(line, birthYearStart, resultStart - kGap)).toString();
        row.result = c->result.toString();
        row.points = ResultPoints(c->points.toString());
        row.place = rightTrimmed(span(line, placeStart, dateStart - kGap)).toString();
        row.date = trimmed(span(line, dateStart, line.size())).toString();
        row.eventNumber = findEvent(c->label);
        const qsizetype bracket = c->label.indexOf(u'(');
        if (bracket >= 0)
            row.mark = c->label.sliced(bracket).toString();
        placedRows.append({c->group, {row, c->line}});
    }
    std::stable_sort(placedRows.begin(), placedRows.end(),
                     [](const auto &a, const auto &b) { return a.second.line < b.second.line; });
    for (const auto &[rowGroup, read] : placedRows)
        report.groups[std::size_t(rowGroup - 1)].append(read);

    std::sort(report.unread.begin(), report.unread.end(),
              [](const UnreadLine &a, const UnreadLine &b) { return a.line < b.line; });
    return report;
}

} // namespace reporttext
