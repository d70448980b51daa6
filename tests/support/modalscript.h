#pragma once

// Modal openings in the order a test's road expects them: each opened window
// is shown, made active and handed to its step; an opening out of order fails
// the test.
//
//     ModalScript modal;
//     modal.expect(u"velgkatalog"_qs, [](ui::Form &f) { ... });
//     QTest::keyClick(mainWindow, Qt::Key_1);
//     QVERIFY(modal.done());

#include "platform/form.h"
#include "support/doubles.h"
#include "support/input.h"

#include <QTest>

#include <deque>
#include <functional>

class ModalScript
{
public:
    using Step = std::function<void(ui::Form &)>;

    ModalScript()
    {
        runner_.whileOpen = [this](ui::Form &child) {
            if (steps_.empty()) {
                QTest::qFail(qPrintable(u"unexpected window "_qs + child.objectName()), __FILE__,
                             __LINE__);
                return int(QDialog::Rejected);
            }
            auto [name, step] = std::move(steps_.front());
            steps_.pop_front();
            if (child.objectName() != name) {
                QTest::qFail(
                    qPrintable(u"opened "_qs + child.objectName() + u", expected "_qs + name),
                    __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            child.showAndActivate();
            if (!activate(&child)) {
                QTest::qFail("the window did not become active", __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            step(child);
            return int(QDialog::Accepted);
        };
    }

    void expect(const QString &name, Step step) { steps_.emplace_back(name, std::move(step)); }
    bool done() const { return steps_.empty(); }
    const QStringList &opened() const { return runner_.opened; }

private:
    RecordingModalRunner runner_;
    std::deque<std::pair<QString, Step>> steps_;
};
