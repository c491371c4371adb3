#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace zenta {

// What the legacy files can hold of a text field: Latin-1 characters, and a
// fixed number of bytes (one byte per character in Latin-1). The dialogs limit
// their fields with it and refuse a text the files would store as "?".
class LegacyText
{
public:
    // Characters of text that Latin-1 cannot store, each listed once, in the
    // order they first appear.
    static QString unstorableChars(const QString &text);

    // Limits the field to maxBytes characters. The files write every UTF-16
    // unit as one byte, so the character count is the byte count.
    static void limitEdit(QLineEdit *edit, int maxBytes);

    // Shows the warning for a field whose text holds unstorable characters and
    // puts the focus into it. Returns false when it warned.
    static bool checkStorable(QWidget *parent, QLineEdit *edit, const QString &fieldLabel);
};

} // namespace zenta
