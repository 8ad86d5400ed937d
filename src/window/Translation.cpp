/*
 * Settles the language at start and hands the core's UTF-8 texts to Qt as QStrings. chooseLanguage
 * takes the stored code, lets the arguments override it and passes the result to setLanguage.
 * installQtTranslation reads that choice back through language(), so it has to run afterwards.
 * keepLanguage writes under the same key and leaves the running program's language alone.
 */
#include "window/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <string>
#include <vector>

#include "lang/Language.h"

namespace {

// The user's settings of the program, ~/.config/zarion/zarion.conf.
const QString owner = QStringLiteral("zarion"), languageKey = QStringLiteral("language");

} // namespace

QString qT(const char *russian) { return QString::fromUtf8(T(russian)); }

QString qT(const char *russian, std::initializer_list<QString> values)
{
    // As the core fills its texts: {1} to {9}, in any order the translation
    // puts them.
    const QString p = QString::fromUtf8(T(russian));
    QString out;
    for (qsizetype i = 0; i < p.size(); i++) {
        // digitValue gives -1 for a character that is no digit, so the brace is then copied as it
        // stands. With two values, {2} takes the second and {3} stays in the text. Inserted values
        // are not scanned again.
        const int k = p[i] == u'{' && i + 2 < p.size() && p[i + 2] == u'}' ? p[i + 1].digitValue() : 0;
        if (k >= 1 && std::size_t(k) <= values.size()) {
            out += values.begin()[k - 1];
            i += 2;
        } else {
            out += p[i];
        }
    }
    return out;
}

QStringList chooseLanguage(const QStringList &args)
{
    QStringList rest;
    const QSettings kept(owner, owner);
    int chosen = languageIndex(kept.value(languageKey).toString().toStdString());
    for (qsizetype i = 0; i < args.size(); i++) {
        const QString &a = args[i];
        if (a == QLatin1String("--lang")) {
            // A --lang with nothing after it is dropped and the language found so far stands. If
            // the option is repeated, the last one wins.
            if (i + 1 < args.size())
                chosen = languageIndex(args[++i].toStdString());
        } else if (a.startsWith(QLatin1String("--lang="))) {
            chosen = languageIndex(a.mid(7).toStdString());
        } else {
            rest << a;
        }
    }
    setLanguage(chosen);
    return rest;
}

void keepLanguage(int index)
{
    QSettings kept(owner, owner);
    // The code is stored, not the index, so a kept choice does not depend on the order of
    // languages().
    kept.setValue(languageKey, QString::fromLatin1(languages()[std::size_t(index)].code));
}

QTranslator *installQtTranslation(QCoreApplication &app)
{
    auto *qt = new QTranslator(&app);
    const QString name = QStringLiteral("qtbase_") + QString::fromLatin1(language().code);
    if (!qt->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt)) {
        delete qt;
        return nullptr;
    }
    return qt;
}
