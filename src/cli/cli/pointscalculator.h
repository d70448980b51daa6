#pragma once

// The command-line points calculator, `pontarel-cli points`, in two forms.
//
// Batch: each line of standard input (UTF-8)
//     gender<TAB>reportYear<TAB>birthYear<TAB>event<TAB>result
// gives one line on standard output
//     points<TAB>tableExists<TAB>classLabel<TAB>cleanedResult
// scored as the result entry window scores a result when the result field is
// left: a fresh report context with that gender and year, rounding on and no
// table known yet. The result becomes cleanNumberText(result); when that is
// empty or does not begin with a digit, the points field stays empty and
// nothing is computed. Fields are split on TAB only and keep their blanks.
//
//     2<TAB>2023<TAB>1971<TAB>100 m<TAB>12,34   ->   827<TAB>1<TAB> MV50-54 <TAB>12.34
//
// Line rules:
// - Lines end with LF; a CR right before it (or at the end of a last line
//   without LF) is dropped, so files written on Windows read the same. A UTF-8
//   byte-order mark at the very start of the input is skipped.
// - Exactly five fields. Fewer or more fields are malformed: a sixth field
//   would otherwise be dropped without a word.
// - gender is exactly 0, 1 or 2; reportYear an optional '-' and digits that fit
//   in 32 signed bits. birthYear is any text and goes to the scoring as the
//   window's birth-year field would: empty is the senior class, anything else
//   is read by the program's whole-number rule (leading blanks skipped, digits
//   up to the first other character, no digits read as 0, so « 1988» and
//   «1988a» are 1988, «19a3» is 19, and blanks or a sign give the age of the
//   report year itself).
// - A line longer than kMaxLineBytes is malformed; it is skipped without being
//   held in memory.
// - Bytes that are not UTF-8 decode to U+FFFD; they are not malformed.
// A malformed line gives the output line «error<TAB>reason» and a message with
// its line number on standard error; the run goes on and ends with status 1.

#include "common/reportcontext.h"
#include "scoring/eventcatalogue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <array>
#include <cstdint>

class QIODevice;

namespace pointscalculator {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1; // a malformed batch line, or reading or writing failed
constexpr int kExitUsage = 2;  // bad arguments

constexpr qsizetype kMaxLineBytes = 1 << 20;

// Scores batch lines one at a time, reusing its buffers between lines.
class BatchScorer
{
public:
    BatchScorer();

    // Scores one line, given without its LF, and appends its output line
    // (with LF) to `out`. Returns nullptr, or for a malformed line the reason
    // that was written after «error<TAB>».
    const char *scoreLine(QByteArrayView line, QByteArray &out);

private:
    void decode(QByteArrayView bytes, QString &target);

    QStringDecoder decoder_;
    QStringEncoder encoder_;
    QString event_;
    QString birthYear_;
    QString result_;
    // classLabel per gender 0..2 and class, already in UTF-8.
    std::array<std::array<QByteArray, kAgeClassCount>, 3> labels_;
};

struct BatchSummary
{
    std::int64_t lines = 0;
    std::int64_t malformed = 0;
    bool ioFailed = false;
    QString ioError;

    int exitStatus() const { return ioFailed || malformed > 0 ? kExitFailed : kExitOk; }
};

// The batch form over whole streams: reads `input` in large blocks, writes the
// output lines to `output` in large blocks, and one message per malformed line
// (and any reading or writing failure) to `errors`.
BatchSummary runBatch(QIODevice &input, QIODevice &output, QIODevice &errors);

// The single-result form's inputs.
struct SingleRequest
{
    Gender gender = Gender::None;
    std::int32_t reportYear = 0;
    QString birthYear; // empty: no birth year given
    QString event;
    QString result; // as typed
    bool explain = false;
};

// The readable answer for one result: one line, or with `explain` every step
// before it. Returns false with a message in `error` when the event is unknown
// or the result cannot be scored (its cleaned text does not begin with a digit).
bool describeSingle(const SingleRequest &request, QString &text, QString &error);

// Strict reading of a year argument or field: optional '-', then at least one
// digit, and nothing else; the value must fit in 32 signed bits.
bool readYear(QByteArrayView text, std::int32_t &year);
bool readYear(QStringView text, std::int32_t &year);

// The points command's part of the program's help: both forms and the event
// names.
QString helpText();

// Whether a cleaned result text is scored at all: it must begin with a digit.
bool scoresPoints(QStringView cleaned);

// `pontarel-cli points`: `args` are the arguments after "points"; none reads
// the batch form from `input`. Returns the exit status.
int run(const QStringList &args, QIODevice &input, QIODevice &output, QIODevice &errors);

} // namespace pointscalculator
