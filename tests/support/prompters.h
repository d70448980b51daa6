#pragma once

// Recording doubles of the core models' prompters: every box is recorded, and
// questions are answered from a script. A question beyond the script fails
// the running test (and is answered No): the model asked something nobody
// expected.

#include "ledger/reportregistry.h"
#include "typing/resultentry.h"

#include <QList>
#include <QTest>

namespace support {

template <typename Prompter, typename Message> class Recording : public Prompter
{
public:
    QList<Message> shown;
    // Answers to the coming questions, first first.
    QList<bool> answers;
    // Questions asked beyond `answers`; each has failed the test.
    int unexpectedQuestions = 0;

    void inform(const Message &message) override { shown.append(message); }
    bool confirm(const Message &question) override
    {
        shown.append(question);
        if (answers.isEmpty()) {
            ++unexpectedQuestions;
            QTest::qFail("a question nobody expected", __FILE__, __LINE__);
            return false;
        }
        return answers.takeFirst();
    }
    void clear() { shown.clear(); }
};

} // namespace support

class RecordingPrompter : public support::Recording<EntryPrompter, EntryMessage>
{
public:
    QList<EntryMessageId> ids() const
    {
        QList<EntryMessageId> result;
        for (const EntryMessage &m : shown)
            result.append(m.id);
        return result;
    }
};

class RecordingRegistryPrompter : public support::Recording<RegistryPrompter, RegistryMessage>
{
public:
    QStringList texts() const
    {
        QStringList result;
        for (const RegistryMessage &m : shown)
            result << m.text;
        return result;
    }
};
