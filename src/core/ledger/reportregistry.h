#pragma once

// The report registry without its window: the reports of RAPPORT.VSR as the
// registry lists them, the open report with the line the main window shows
// for it, and the rules of the registry window's handlers (take a row, go to
// a number, correct the number, save, open). The window reads its fields into
// RegistryFields, calls one operation here with a RegistryPrompter that shows
// boxes, writes the fields back, shows reports() in its list and moves the
// focus where it is told.
//
// Within one visit of the registry window a saved row holds the texts as
// typed (the number too: «03»), before RAPPORT.VSR cuts them to their field
// widths; load() shows again what the file holds. The report text file and
// the printed report take the open report's header data from here
// (activeReport()), never from the window's list:
//
//     registry.load();                            // the window becomes active
//     RegistryFields fields = ...;                // «Ørsta IL», «2. div», Menn, «2023»
//     registry.save(fields, prompter, 2025);      // report 1, "2. div  Menn"
//     registry.open(fields, prompter, 2025);      // openReport(): «1», men, 2023
//     registry.activeReportLine();                // "  Ørsta IL   2. div   MENN   2023   "
//     reportHeaderFromRecord(registry.activeReport());

#include "common/reportcontext.h"
#include "common/reportlock.h"
#include "common/sharedfile.h"
#include "report/openreport.h"
#include "report/reportlistfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

// Which of the registry's boxes a message is; the window decides where each
// stands.
enum class RegistryMessageId {
    BadYear,         // the year is not four digits
    ConfirmYear,     // a year before 2000 or after this one
    NoGender,        // neither gender is chosen
    IncompleteData,  // club name or number missing
    TooManyReports,  // the list is full
    DivisionTooLong, // the division does not fit the list with its gender word
    NoReports,       // nothing to open: the list is empty
    ChooseReport,    // nothing to open: no report is chosen
    ListChanged,     // another program changed RAPPORT.VSR: write over it?
    SaveFailed,      // RAPPORT.VSR or its backup could not be written
    BackupKept,      // what was written over is kept as a backup
    NotYours,        // the open report is another copy's here: its row is not saved
};

// One box of the registry: which one it is, and its text ("\r" breaks a line).
struct RegistryMessage
{
    RegistryMessageId id;
    QString text;

    bool operator==(const RegistryMessage &) const = default;
};

// Shows the registry's boxes; the window implements it over the platform's boxes.
class RegistryPrompter
{
public:
    virtual ~RegistryPrompter() = default;
    // An information box with OK; returns when it is closed.
    virtual void inform(const RegistryMessage &message) = 0;
    // A question with Yes and No; true only for Yes.
    virtual bool confirm(const RegistryMessage &question) = 0;
};

// The registry window's entry fields and its gender choice (0 while neither
// option is checked).
struct RegistryFields
{
    QString number;
    QString clubName;
    QString division;
    QString reportDate;
    QString contactPerson;
    QString address;
    QString phone;
    QString email;
    QString district;
    QString year;
    Gender gender = Gender::None;

    bool operator==(const RegistryFields &) const = default;
};

// Where the focus goes after an operation.
enum class RegistryFocus { Unchanged, Number, ClubName, Division, Year };

// One row of the list: the number as shown in column 0 and the report's texts.
struct ListedReport
{
    QString number;
    ReportRecord record;

    // The ten cells of the list row: the number and the nine texts.
    QStringList cells() const;
    bool operator==(const ListedReport &) const = default;
};

struct SaveOutcome
{
    bool saved = false;
    RegistryFocus focus = RegistryFocus::Unchanged;
    // The fields hold nothing new to save until the user changes one: after a
    // save, and after one refused for missing data. The other refusals leave
    // it as it was.
    bool nothingToSave = false;
    // The report number saved (the list row to select); 0 when not saved.
    int number = 0;
    // RAPPORT.VSR had been changed by another program, and the user took it
    // in: reports() is read again, the typed fields stay (a new report's
    // number moved to the first free one), nothing was written.
    bool listReloaded = false;
};

struct OpenOutcome
{
    bool opened = false;
    RegistryFocus focus = RegistryFocus::Unchanged;
    // The save that an opening does first when the club name differs from
    // the list; the opening goes on whatever it did.
    std::optional<SaveOutcome> save;
};

enum class RowChoice {
    None,     // no report row was pressed (the heading)
    Reloaded, // the row for a new report: the list was loaded again
    Taken,    // the row's report is in the fields
};

class ReportRegistry : public QObject
{
    Q_OBJECT

public:
    // The list file is RAPPORT.VSR in the working directory unless named.
    explicit ReportRegistry(ReportContext &context,
                            QString listFileName = kReportListFileName.toString());

    // The reports in the list, report N at index N − 1.
    const QList<ListedReport> &reports() const { return m_reports; }
    int reportCount() const { return int(m_reports.size()); }
    // Report `number` as the list shows it; an empty row (no number, no
    // texts) for a number outside 1..reportCount().
    ListedReport report(int number) const;

    // The window becomes active: creates RAPPORT.VSR when missing and reads
    // it (reportCount() is then its count). The fields for a new report: the
    // first free number, everything else empty, no gender.
    RegistryFields load();

    // A press on list row `row` (the selected row after the press).
    RowChoice takeRow(int row, RegistryFields &fields);
    // ENTER in a number field that is not empty: fills the fields from the
    // report of that number (or the first free one, which the number then
    // shows); a listed report's empty division leaves the gender as it was,
    // and the first free number, a new report, has none. Returns the number.
    int goToNumber(RegistryFields &fields);
    // The number field is left: a number outside the list or not clean
    // becomes the first free number. Returns the row to select.
    int leaveNumber(RegistryFields &fields);

    // "LAGRE   RAPPORTDATA": the year check (its question included), the
    // checks of the data, then report N written to RAPPORT.VSR and shown in
    // the list. The row of the open report is not written while another copy
    // has it (holding()); that is told. `fields.number` is corrected to the first free number when
    // it lies beyond it. A write that fails is told with the system's reason and changes nothing.
    //
    // When another program changed RAPPORT.VSR after load() read it, the user
    // is asked first: Yes writes the report into the file as it is now (the
    // file as it was is kept as a backup, and the user told its name); No
    // takes the list in (listReloaded) and writes nothing.
    SaveOutcome save(RegistryFields &fields, RegistryPrompter &prompter, int currentYear);

    // "ÅPNE   RAPPORT": the checks, a save first when the club name differs
    // from the list, then the report is open: openReport() from the report's
    // own header (from the typed fields when the list does not hold it, as
    // after a refused save), the editor starting on the report in the
    // context, and the active report line.
    OpenOutcome open(RegistryFields &fields, RegistryPrompter &prompter, int currentYear);

    // The open report: set by open(), and by a save of that same report's
    // header data; a row taken, a number gone to or another report saved
    // leaves it as it is.
    const OpenReport &openReport() const { return m_open; }
    // Makes `report` the open report as open() would, for a caller that read
    // and checked the report itself (a test's stand-in for the registry
    // window; setActiveReportLine() marks it open). The windows open reports
    // only by open().
    void setOpenReport(const OpenReport &report) { m_open = report; }

    // The open report, as the main window shows it.
    bool reportOpen() const { return m_reportOpen; }
    const QString &activeReportLine() const { return m_activeReportLine; }
    // A report is open with `line` (open() does this).
    void setActiveReportLine(const QString &line);
    // No report is open any more (a report directory was confirmed);
    // openReport() keeps what it held.
    void closeActiveReport();
    // The header data of the open report: the list's row that its number
    // names, read as a whole number.
    ReportRecord activeReport() const;

    // Who has the open report. The folder may be shared by several copies of
    // the program; the copy that opens a report claims it with an owner file
    // (reportlock.h) in the working directory. Claimed by the window after
    // open(): Taken, or HeldByOther with the holder, whom the window names
    // before it opens the report to look at (openToLook) or takes it over.
    LockAttempt claimActiveReport();
    LockAttempt takeOverActiveReport();
    void openToLook() { m_lookOnly = true; }
    // Whether this copy may write the open report's files: not when it was
    // opened only to look, nor once another copy took it over (read from the
    // owner file at each call). The holder is named when it is another copy.
    ReportHolding holding() const;
    // The open report is another copy's: nothing of it may be saved here.
    bool lookOnly() const { return !holding().mayWrite(); }
    // Once, when another copy took over the report this copy had claimed:
    // the note to tell the user (reportlock::takenOverNote). Empty otherwise.
    QString takenOverNote();
    // Gives up the claim (opening another report, choosing another folder,
    // the end of the program).
    void releaseActiveReport();

    // The name of the report directory as the registry window shows it.
    const QString &directoryName() const { return m_directoryName; }
    void setDirectoryName(const QString &name);

signals:
    void activeReportChanged();
    void directoryNameChanged(const QString &name);

private:
    static void takeDivision(const QString &stored, RegistryFields &fields);
    void takeOwnHeaderData(int number, const RegistryFields &fields);
    void readList();

    ReportContext &m_context;
    OpenReport m_open;
    ReportListFile m_file;
    QList<ListedReport> m_reports;
    bool m_reportOpen = false;
    QString m_activeReportLine;
    std::unique_ptr<ReportLock> m_lock;
    sharedfile::Fingerprint m_listRead;
    bool m_lookOnly = false;
    bool m_takenOverTold = false;
    QString m_directoryName;
};
