#pragma once

// Shows the result entry's messages and questions in the platform's boxes,
// each where entryMessagePlace puts it.

#include "entry/messageplaces.h"
#include "platform/messageboxes.h"
#include "typing/resultentry.h"

class BoxPrompter final : public EntryPrompter
{
public:
    void inform(const EntryMessage &message) override
    {
        ui::boxes().information(message.lines, entryMessagePlace(message.id));
    }

    bool confirm(const EntryMessage &question) override
    {
        ui::Choices choices = ui::Choices::YesNo;
        if (question.buttons == EntryButtons::YesNoCancel)
            choices = ui::Choices::YesNoCancel;
        else if (question.buttons == EntryButtons::SafeNo)
            choices = ui::Choices::SafeNo;
        return ui::boxes().confirm(question.lines, choices, entryMessagePlace(question.id)) ==
               ui::Answer::Yes;
    }
};
