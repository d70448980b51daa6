/*
 * Holds the registry window's logic. m_reports mirrors the list file after each readList, and each
 * handler either fills RegistryFields from a row or turns the fields into a record. A save runs in
 * order: the year check, registry::checkSave, a guard on the open report's owner file, and a
 * comparison of the file's fingerprint with m_listRead. It then writes and patches m_reports in
 * place without reading the file again. Opening may save first, then records the open report in
 * m_open and its line. The lock calls create, reuse or drop the single ReportLock in m_lock.
 * m_listRead is retaken after every read and every own write, so the next save asks only about
 * changes made elsewhere.
 */
#include "ledger/reportregistry.h"

#include "common/textutil.h"
#include "ledger/registryrules.h"
#include "ledger/registrytexts.h"
#include "ledger/reportlisting.h"

QStringList ListedReport::cells() const
{
    // reportTexts puts the record's reportNumber in cell 0; it is replaced below.
    ReportTexts texts = reportTexts(record);
    // The number as the list shows it, which within a visit is as typed.
    texts[0] = number;
    return QStringList(texts.begin(), texts.end());
}

ReportRegistry::ReportRegistry(ReportContext &context, QString listFileName)
    : m_context(context), m_file(std::move(listFileName))
{}

ListedReport ReportRegistry::report(int number) const
{
    // Rows are 1-based and sit at index number − 1. An out-of-range number gives a default row
    // whose empty club name takeRow and goToNumber treat as a new report.
    if (number < 1 || number > reportCount())
        return {};
    return m_reports[number - 1];
}

namespace {

// The list's fingerprint over the bytes a reading takes in, so that a huge
// damaged file costs no more than its reading.
sharedfile::Fingerprint listFingerprint(const QString &fileName)
{
    // The product is formed in 64 bits so it cannot overflow int.
    return sharedfile::fingerprintOf(fileName, qint64(kMaxReportRecords) * kReportRecordSize);
}

} // namespace

void ReportRegistry::readList()
{
    // Taken before the reading: a change in between shows at the next save.
    m_listRead = listFingerprint(m_file.fileName());
    // Cleared first so rows of a longer earlier file do not linger. Each row's shown number is its
    // place, as set by readListedReports.
    m_reports.clear();
    for (const ReportRecord &record : readListedReports(m_file))
        m_reports.append({QString::number(record.reportNumber), record});
}

RegistryFields ReportRegistry::load()
{
    // The file is made sure of before the reading. A fresh list reads as zero reports, and the
    // number field then shows 1.
    m_file.ensureExists();
    readList();

    RegistryFields fields;
    // The first free number: with three reports listed the field shows "4".
    fields.number = QString::number(reportCount() + 1);
    return fields;
}

void ReportRegistry::takeDivision(const QString &stored, RegistryFields &fields)
{
    // Gender and division are both overwritten from the one stored text.
    const DivisionAndGender reading = decodeDivisionAndGender(stored);
    fields.gender = reading.gender;
    fields.division = reading.division;
}

namespace {

// The header fields a report's record fills in as stored, after its number,
// club and division.
void takeHeaderFields(const ReportRecord &r, RegistryFields &fields)
{
    fields.reportDate = r.reportDate;
    fields.contactPerson = r.contactPerson;
    fields.address = r.address;
    fields.phone = r.phone;
    fields.email = r.email;
    fields.district = r.district;
    fields.year = r.year;
}

} // namespace

RowChoice ReportRegistry::takeRow(int row, RegistryFields &fields)
{
    // Row 0 is the heading. The fields are left untouched.
    if (row < 1)
        return RowChoice::None;
    const ListedReport listed = report(row);
    // Covers a row past the list (report() gives an empty row) and a listed record with an empty
    // club name. Both reread the file and reset the fields to a new report.
    if (listed.record.clubName.isEmpty()) {
        fields = load();
        return RowChoice::Reloaded;
    }
    const ReportRecord &r = listed.record;
    fields.number = listed.number;
    fields.clubName = r.clubName;
    // A stored division without a gender word reads as women, like any
    // division without "Menn".
    takeDivision(r.divisionAndGender, fields);
    takeHeaderFields(r, fields);
    return RowChoice::Taken;
}

int ReportRegistry::goToNumber(RegistryFields &fields)
{
    const int number = registry::reportNumberForGoTo(fields.number, reportCount());
    // The field text is rewritten only when the resolved number differs from the typed value, so a
    // typed form that already names the right report stays as typed.
    if (number != registry::readNumber(fields.number).value)
        fields.number = QString::number(number);
    // Past the list this is an empty record, so the club name and header fields below are cleared.
    const ReportRecord r = report(number).record;
    fields.clubName = r.clubName;
    if (number > reportCount()) {
        // A new report has no gender until the user chooses one: one kept
        // from the report shown before was saved unnoticed with the new team.
        fields.division.clear();
        fields.gender = Gender::None;
    } else if (r.divisionAndGender.isEmpty()) {
        fields.division.clear();
    } else {
        takeDivision(r.divisionAndGender, fields);
    }
    takeHeaderFields(r, fields);
    return number;
}

int ReportRegistry::leaveNumber(RegistryFields &fields)
{
    const int number = registry::reportNumberOnExit(fields.number, reportCount());
    const registry::NumberReading typed = registry::readNumber(fields.number);
    // Rewritten when the number changed or the typed text is not clean. Clean text naming the
    // right number stays as typed.
    if (number != typed.value || !typed.clean)
        fields.number = QString::number(number);
    return number;
}

SaveOutcome ReportRegistry::save(RegistryFields &fields, RegistryPrompter &prompter,
                                 int currentYear)
{
    using registry::SaveProblem;
    namespace texts = registry::texts;

    // The year is checked before anything else. A bad year, or a No to the question, returns
    // before the data checks, and nothingToSave stays false.
    switch (registry::checkYear(fields.year, currentYear)) {
    case registry::YearCheck::Bad:
        prompter.inform({RegistryMessageId::BadYear, texts::badYear});
        return {false, RegistryFocus::Year};
    case registry::YearCheck::Confirm:
        if (!prompter.confirm({RegistryMessageId::ConfirmYear, texts::confirmYear}))
            return {false, RegistryFocus::Year};
        break;
    case registry::YearCheck::Ok:
        break;
    }

    const registry::SaveCheck check = registry::checkSave(
        fields.number, fields.clubName, fields.division, fields.gender, reportCount());
    // The correction is applied before the problem switch, so even a refused save shows the
    // corrected number.
    if (check.numberCorrected)
        fields.number = QString::number(check.number);
    switch (check.problem) {
    case SaveProblem::NoGender:
        prompter.inform({RegistryMessageId::NoGender, texts::noGender});
        // A default outcome: not saved, focus unchanged.
        return {};
    case SaveProblem::Incomplete:
        prompter.inform({RegistryMessageId::IncompleteData, texts::incompleteData});
        // The third member is nothingToSave.
        return {false, RegistryFocus::ClubName, true};
    case SaveProblem::TooManyReports:
        prompter.inform({RegistryMessageId::TooManyReports, texts::tooManyReports});
        return {false, RegistryFocus::Number};
    case SaveProblem::DivisionTooLong:
        prompter.inform({RegistryMessageId::DivisionTooLong,
                         texts::divisionTooLong(registry::maxDivisionLength(Gender::Women),
                                                registry::maxDivisionLength(Gender::Men))});
        return {false, RegistryFocus::Division};
    case SaveProblem::None:
        break;
    }

    const int number = check.number;
    // Only the open report's own row is guarded. holding() reads the owner file, and writes of
    // other numbers do not consult it.
    if (m_reportOpen && number == textutil::readWholeNumber(m_open.number)) {
        if (const ReportHolding now = holding(); !now.mayWrite()) {
            prompter.inform(
                {RegistryMessageId::NotYours, reportlock::refusedNote(m_open.number, now)});
            return {false, RegistryFocus::ClubName};
        }
    }
    ReportRecord record;
    // The record carries the checked number. fields.number may still be the typed text, such as
    // "03".
    record.reportNumber = number;
    record.clubName = fields.clubName;
    record.divisionAndGender = composeDivisionAndGender(fields.division, fields.gender);
    record.reportDate = fields.reportDate;
    record.contactPerson = fields.contactPerson;
    record.address = fields.address;
    record.phone = fields.phone;
    record.email = fields.email;
    record.district = fields.district;
    record.year = fields.year;

    // Another copy of the program, or a synced folder, may have written the
    // list since it was read: its reports are not written over unasked.
    QString backup;
    const sharedfile::Fingerprint onDisk = listFingerprint(m_file.fileName());
    // A fingerprint that could not be taken skips the question, and the write goes ahead.
    if (onDisk.error.isEmpty() && !onDisk.sameFile(m_listRead)) {
        if (!prompter.confirm({RegistryMessageId::ListChanged,
                               sharedfile::changedQuestion(m_file.fileName(), onDisk)})) {
            // Decided before readList changes reportCount(). Example: 3 reports were read and 4 is
            // typed; another copy grew the file to 5; after the reread the field shows 6.
            const bool appending = number > reportCount();
            readList();
            if (appending)
                fields.number = QString::number(reportCount() + 1);
            SaveOutcome outcome{false, RegistryFocus::ClubName};
            outcome.listReloaded = true;
            return outcome;
        }
        QString reason;
        // A backup is made only of an existing, non-empty file. If it fails, nothing is written.
        if (onDisk.exists && onDisk.size > 0 &&
            !sharedfile::keepBackup(m_file.fileName(), backup, reason)) {
            prompter.inform(
                {RegistryMessageId::SaveFailed, u"Rapporten ble ikke lagret.\nReservekopien "_qs +
                                                    backup + u" kunne ikke lages:\n"_qs + reason});
            return {false, RegistryFocus::ClubName};
        }
    }

    // If the write fails, m_reports and m_listRead stay as they were.
    const FileResult written = m_file.write(record);
    if (!written) {
        // The list shows only what the file holds: the row stays as it was.
        prompter.inform({RegistryMessageId::SaveFailed, written.message});
        return {false, RegistryFocus::ClubName};
    }
    // Retaken after the own write so the next save does not ask about it.
    m_listRead = listFingerprint(m_file.fileName());
    // Updates m_open and the active line only when this number is the open report.
    takeOwnHeaderData(number, fields);
    if (!backup.isEmpty())
        prompter.inform(
            {RegistryMessageId::BackupKept, sharedfile::backupNote(m_file.fileName(), backup)});
    // The row keeps the number as typed while the record holds the checked number. This is the
    // difference cells() shows.
    const ListedReport listed{fields.number, record};
    // A number past the list appends a row; any other replaces its row.
    if (number > reportCount())
        m_reports.append(listed);
    else
        m_reports[number - 1] = listed;
    return {true, RegistryFocus::ClubName, true, number};
}

OpenOutcome ReportRegistry::open(RegistryFields &fields, RegistryPrompter &prompter,
                                 int currentYear)
{
    namespace texts = registry::texts;
    OpenOutcome outcome;
    if (reportCount() == 0) {
        prompter.inform({RegistryMessageId::NoReports, texts::noReports});
        return outcome;
    }
    // Read before a possible save. The save may correct fields.number, which is why it is read
    // again below.
    const int number = registry::readNumber(fields.number).value;
    if (fields.clubName.isEmpty()) {
        prompter.inform({RegistryMessageId::ChooseReport, texts::chooseReport});
        outcome.focus = RegistryFocus::ClubName;
        return outcome;
    }
    // Only the year's form is checked here; its range is asked by a save.
    if (registry::isBadYear(fields.year)) {
        prompter.inform({RegistryMessageId::BadYear, texts::badYear});
        outcome.focus = RegistryFocus::Year;
        return outcome;
    }
    // A save happens when the typed number names no listed report or its club differs. Its outcome
    // is kept, but the opening goes on whether it saved or not.
    if (number < 1 || report(number).record.clubName != fields.clubName)
        outcome.save = save(fields, prompter, currentYear);

    // The previous report's claim is dropped before the new report is recorded.
    releaseActiveReport();
    // The report's own header decides how it is scored. A save that was
    // refused or answered No leaves the list without it: then the typed
    // data are all there is.
    const ReportRecord stored = report(registry::readNumber(fields.number).value).record;
    RegistryFields header = fields;
    // Only when the list holds this club at that number does the stored header replace the typed
    // gender, division and year.
    if (!stored.clubName.isEmpty() && stored.clubName == fields.clubName) {
        takeDivision(stored.divisionAndGender, header);
        header.year = stored.year;
    }
    m_open = {fields.number, header.gender, registry::readNumber(header.year).value,
              header.division};
    // The line shows the division as the fields do: typed, or with the blanks
    // a row brings.
    setActiveReportLine(
        registry::composeReportLine(fields.clubName, fields.division, header.gender, header.year));
    // Tells the editor, through the shared context, to start on the report.
    m_context.editorStartMode = EditorStartMode::Report;
    outcome.opened = true;
    return outcome;
}

void ReportRegistry::takeOwnHeaderData(int number, const RegistryFields &fields)
{
    // Only a save of the open report's number reaches m_open; a save of any other number leaves it
    // alone.
    if (!m_open.isOpen() || textutil::readWholeNumber(m_open.number) != number)
        return;
    m_open.gender = fields.gender;
    m_open.year = registry::readNumber(fields.year).value;
    m_open.division = fields.division;
    // The line is redrawn only while a report is shown. After closeActiveReport, m_open changes
    // but no line comes back.
    if (m_reportOpen)
        setActiveReportLine(registry::composeReportLine(fields.clubName, fields.division,
                                                        fields.gender, fields.year));
}

void ReportRegistry::setActiveReportLine(const QString &line)
{
    m_reportOpen = true;
    m_activeReportLine = line;
    emit activeReportChanged();
}

LockAttempt ReportRegistry::claimActiveReport()
{
    // Only one ReportLock exists at a time: the old one goes before a new one is made for
    // m_open.number.
    releaseActiveReport();
    m_lock = std::make_unique<ReportLock>(QString(), m_open.number);
    return m_lock->acquire();
}

LockAttempt ReportRegistry::takeOverActiveReport()
{
    // Reuses the lock left by a refused claim, or makes one. Both flags reset, so a later takeover
    // by another copy is told again.
    if (!m_lock)
        m_lock = std::make_unique<ReportLock>(QString(), m_open.number);
    m_lookOnly = false;
    m_takenOverTold = false;
    return m_lock->takeOver();
}

ReportHolding ReportRegistry::holding() const
{
    ReportHolding now;
    if (!m_lock)
        return now;
    const std::optional<ReportOwner> &mine = m_lock->holding();
    const std::optional<ReportOwner> owner = m_lock->currentOwner();
    // The holder is named only when the owner file names a token other than this copy's own.
    if (owner && !(mine && owner->token == mine->token))
        now.holder = owner;
    // LookOnly wins over TakenOver. TakenOver means this copy holds a claim but the owner file
    // names another token or no owner.
    if (m_lookOnly)
        now.state = ReportHolding::State::LookOnly;
    else if (mine && !(owner && owner->token == mine->token))
        now.state = ReportHolding::State::TakenOver;
    return now;
}

QString ReportRegistry::takenOverNote()
{
    // Empty when there is no lock, no claim, the note was already given, or the claim is still
    // held. This gives at most one note per claim.
    if (!m_lock || !m_lock->holding() || m_takenOverTold || m_lock->held())
        return {};
    m_takenOverTold = true;
    return reportlock::takenOverNote(m_open.number, m_lock->currentOwner());
}

void ReportRegistry::releaseActiveReport()
{
    // Dropping the lock object and both flags leaves the next claim starting fresh.
    m_lock.reset();
    m_lookOnly = false;
    m_takenOverTold = false;
}

void ReportRegistry::closeActiveReport()
{
    releaseActiveReport();
    // m_open is left as it was; only the shown state is cleared.
    m_reportOpen = false;
    m_activeReportLine.clear();
    emit activeReportChanged();
}

ReportRecord ReportRegistry::activeReport() const
{
    // A number outside the list gives an empty record.
    return report(textutil::readWholeNumber(m_open.number)).record;
}

void ReportRegistry::setDirectoryName(const QString &name)
{
    // Emits even when the name is unchanged.
    m_directoryName = name;
    emit directoryNameChanged(name);
}
