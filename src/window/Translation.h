#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

class QCoreApplication;
class QTranslator;

// The program's texts for Qt: T() of the core as a QString, with at most
// three values.
QString qT(const char *russian);
QString qT(const char *russian, std::initializer_list<QString> values);

// The language the window speaks: "--lang CODE" (or "--lang=CODE") among the
// arguments, else the one chosen in its menu before, kept in the user's
// settings, else Russian. Returns the arguments without "--lang" and its
// value, as the rest of the program reads them.
QStringList chooseLanguage(const QStringList &args);
// Keeps a choice from the menu for the next start.
void keepLanguage(int index);

// Has Qt's own texts (the buttons of its dialogs, the entries of its menus)
// speak the chosen language, like the rest of the program, whatever the
// desktop's language: loads Qt's translation (qtbase_CODE) from the system's
// Qt translations folder. Returns the translator, which app owns; nullptr
// where that translation is not installed, as for Qt's own English: Qt's
// texts then stay English.
QTranslator *installQtTranslation(QCoreApplication &app);
