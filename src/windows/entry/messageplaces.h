#pragma once

// Where the result entry's boxes stand on the screen: most with their
// top-left corner at a fixed place near the field they are about, the rest
// centred.

#include "platform/messageboxes.h"
#include "typing/entrymessages.h"

ui::BoxPlace entryMessagePlace(EntryMessageId id);
