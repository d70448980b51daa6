#pragma once

// Test doubles for the platform's seams: message boxes, the mouse pointer and
// modal windows. Each installs itself while it lives and records what the
// code under test asked for; nothing waits for a human.
//
// A question the test did not script fails the test: the program asked
// something nobody expected. A test that means to let questions through
// unanswered says so with `unscriptedAnswer`.
//
//     RecordingBoxes boxes;
//     boxes.answers = {ui::Answer::No};
//     ...drive the window...
//     QCOMPARE(boxes.shown.size(), 1);
//     QCOMPARE(boxes.shown[0].text, u"Bekreft årstallet"_qs);
//     QCOMPARE(boxes.shown[0].place, ui::BoxPlace(QPoint(460, 180)));

#include "platform/form.h"
#include "platform/messageboxes.h"
#include "platform/pointer.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>
#include <optional>

struct ShownBox
{
    enum class Kind { Information, Confirm, SaveFile };

    Kind kind = Kind::Information;
    QStringList lines;
    QString text; // the lines joined by "\n"
    ui::Choices choices = ui::Choices::YesNo;
    ui::BoxPlace place;
    QString filter;        // save dialog only
    QString suggestedPath; // save dialog only
};

class RecordingBoxes final : public ui::MessageBoxes
{
public:
    using ui::MessageBoxes::confirm;
    using ui::MessageBoxes::information;

    RecordingBoxes() { ui::setBoxes(this); }
    ~RecordingBoxes() override { ui::setBoxes(nullptr); }
    RecordingBoxes(const RecordingBoxes &) = delete;
    RecordingBoxes &operator=(const RecordingBoxes &) = delete;

    // Answers for confirm(), in order. A question beyond them fails the
    // running test and is answered No, unless `unscriptedAnswer` is set: then
    // it answers. `unscripted` counts the questions beyond the script.
    std::deque<ui::Answer> answers;
    std::optional<ui::Answer> unscriptedAnswer;
    int unscripted = 0;
    // File names for saveFileName(), in order; an empty one cancels. A save
    // dialog beyond them fails the running test and is cancelled, unless
    // `cancelUnscriptedSaves` is set.
    std::deque<QString> fileNames;
    bool cancelUnscriptedSaves = false;
    // Runs while a box is "open", after it was recorded: a test can look at
    // the window as the user would see it behind the box.
    std::function<void(const ShownBox &)> whileShown;

    QList<ShownBox> shown;

    void information(const QStringList &lines, ui::BoxPlace place) override
    {
        record({ShownBox::Kind::Information,
                lines,
                lines.join(u'\n'),
                ui::Choices::YesNo,
                place,
                {},
                {}});
    }

    ui::Answer confirm(const QStringList &lines, ui::Choices choices, ui::BoxPlace place) override
    {
        record({ShownBox::Kind::Confirm, lines, lines.join(u'\n'), choices, place, {}, {}});
        if (answers.empty()) {
            ++unscripted;
            if (unscriptedAnswer)
                return *unscriptedAnswer;
            QTest::qFail(qPrintable(u"a question nobody expected: "_qs + lines.join(u' ')),
                         __FILE__, __LINE__);
            return ui::Answer::No;
        }
        const ui::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QString saveFileName(const QString &caption, const QString &suggestedPath,
                         const QString &filter) override
    {
        record({ShownBox::Kind::SaveFile,
                {caption},
                caption,
                ui::Choices::YesNo,
                std::nullopt,
                filter,
                suggestedPath});
        if (fileNames.empty()) {
            if (!cancelUnscriptedSaves)
                QTest::qFail(qPrintable(u"a save dialog nobody expected: "_qs + caption), __FILE__,
                             __LINE__);
            return {};
        }
        const QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }

    // The texts of all boxes shown so far, in order.
    QStringList texts() const
    {
        QStringList result;
        for (const ShownBox &box : shown)
            result << box.text;
        return result;
    }

private:
    void record(const ShownBox &box)
    {
        shown << box;
        if (whileShown)
            whileShown(box);
    }
};

class RecordingPointer final : public ui::PointerMover
{
public:
    RecordingPointer() { ui::setPointer(this); }
    ~RecordingPointer() override { ui::setPointer(nullptr); }
    RecordingPointer(const RecordingPointer &) = delete;
    RecordingPointer &operator=(const RecordingPointer &) = delete;

    QList<QPoint> moves;

    void moveTo(QPoint screenPosition) override { moves << screenPosition; }
};

// Records each modal opening by the child's object name and, instead of a
// nested event loop, calls `whileOpen` (if set) with the child: the test may
// show it (child.showAndActivate()), drive it and close it there. The child
// is hidden again afterwards; the result is what `whileOpen` returned, or
// QDialog::Rejected.
class RecordingModalRunner final : public ui::ModalRunner
{
public:
    RecordingModalRunner() { ui::setModalRunner(this); }
    ~RecordingModalRunner() override { ui::setModalRunner(nullptr); }
    RecordingModalRunner(const RecordingModalRunner &) = delete;
    RecordingModalRunner &operator=(const RecordingModalRunner &) = delete;

    QStringList opened;
    std::function<int(ui::Form &)> whileOpen;

    int run(ui::Form &child) override
    {
        opened << child.objectName();
        int result = QDialog::Rejected;
        if (whileOpen)
            result = whileOpen(child);
        child.hide();
        return result;
    }
};
