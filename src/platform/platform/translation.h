#pragma once

// The Norwegian (Bokmål) words of the dialogs and standard buttons that Qt
// draws itself: the file chooser, the buttons of the message boxes, the
// context menus of the text fields. Qt ships no Bokmål translation, so the
// program carries its own (src/platform/translations/pontarel_nb.ts, compiled
// by Qt's lrelease when the program is built and kept in the resources).
//
//     QApplication application(argc, argv);
//     ui::installNorwegianTranslation();

namespace ui {

// Loads the translation into the application; false when it is missing from
// the resources (a build without it), and the dialogs then stay in English.
bool installNorwegianTranslation();

} // namespace ui
