#pragma once

// Shows the result entry's messages and questions in the platform's boxes:
// centred or with their top-left corner at the message's screen position.

#include "entry/resultentry.h"
#include "platform/messageboxes.h"

class BoxPrompter final : public EntryPrompter
{
public:
    void inform(const EntryMessage &message) override
    {
        ui::boxes().information(message.lines, message.topLeft);
    }

    bool confirm(const EntryMessage &question) override
    {
        const ui::Choices choices = question.buttons == EntryButtons::YesNoCancel
                                        ? ui::Choices::YesNoCancel
                                        : ui::Choices::YesNo;
        return ui::boxes().confirm(question.lines, choices, question.topLeft) == ui::Answer::Yes;
    }
};
