#include "LegacyText.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace zenta {

QString LegacyText::unstorableChars(const QString &text)
{
    QString found;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= 0xFF)
            continue;
        QString one(c);
        // A character outside the basic plane is one surrogate pair.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            one.append(text.at(++i));
        if (!found.contains(one))
            found.append(one);
    }
    return found;
}

void LegacyText::limitEdit(QLineEdit *edit, int maxBytes)
{
    edit->setMaxLength(maxBytes);
}

bool LegacyText::checkStorable(QWidget *parent, QLineEdit *edit, const QString &fieldLabel)
{
    const QString bad = unstorableChars(edit->text());
    if (bad.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("LegacyText", "Fehler"),
                    QCoreApplication::translate("LegacyText",
                                                "Das Feld „%1“ enthält Zeichen, die in den Datendateien nicht "
                                                "gespeichert werden können: %2\n\nBitte ersetzen Sie diese Zeichen.")
                        .arg(fieldLabel, bad),
                    QMessageBox::Ok, parent);
    // The characters come from the user; show them as they are.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    edit->setFocus();
    return false;
}

} // namespace zenta
