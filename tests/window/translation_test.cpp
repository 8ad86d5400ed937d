#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "Probe.h"

// Qt's own dialogs speak Russian, like the rest of the program: the question
// a dialog asks is answered with "Да" or "Нет".
TEST(WindowTranslation, AQtQuestionHasRussianButtons)
{
    Shown s;
    QStringList texts;
    // Reads the buttons of the dialog once it is up, then answers "no".
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        reader.stop();
        for (QAbstractButton *b : box->buttons())
            texts << b->text().remove(QLatin1Char('&'));
        box->button(QMessageBox::No)->click();
    });
    reader.start(10);
    const auto answer =
        QMessageBox::question(&s.w, QStringLiteral("Зарион"), QStringLiteral("Стереть линии?"));
    texts.sort();
    EXPECT_EQ(texts.join(QLatin1Char(' ')).toStdString(), "Да Нет");
    EXPECT_EQ(answer, QMessageBox::No);
}
