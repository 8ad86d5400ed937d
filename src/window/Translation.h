#pragma once

class QCoreApplication;

// Has Qt's own texts (the buttons of its dialogs, the entries of its menus)
// speak Russian, like the rest of the program, whatever the desktop's
// language: loads Qt's Russian translation from the system's Qt translations
// folder. False where that translation is not installed; Qt's texts then stay
// English.
bool installRussianTranslation(QCoreApplication &app);
