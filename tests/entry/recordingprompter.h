#pragma once

// Records every box the entry shows and answers questions from a script.

#include "entry/resultentry.h"

#include <QList>

class RecordingPrompter : public EntryPrompter
{
public:
    QList<EntryMessage> shown;
    // Answers to the coming questions, first first; a question beyond them
    // fails the test through unexpectedQuestions.
    QList<bool> answers;
    int unexpectedQuestions = 0;

    void inform(const EntryMessage &message) override { shown.append(message); }
    bool confirm(const EntryMessage &question) override
    {
        shown.append(question);
        if (answers.isEmpty()) {
            ++unexpectedQuestions;
            return false;
        }
        return answers.takeFirst();
    }

    QList<EntryMessageId> ids() const
    {
        QList<EntryMessageId> result;
        for (const EntryMessage &m : shown)
            result.append(m.id);
        return result;
    }
    void clear() { shown.clear(); }
};
