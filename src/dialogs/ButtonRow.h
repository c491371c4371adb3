#pragma once

class QBoxLayout;
class QHBoxLayout;
class QDialog;
class QPushButton;

namespace zenta {

// The button row the settings and search dialogs share: an optional
// "Standard" on the left, then "OK" (the default button) and "Abbrechen" on
// the right. The buttons carry the object names the tests look for
// ("standardButton", "okButton", "abbrechenButton"); the caller connects them.
struct ButtonRow
{
    QPushButton *standard = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *abbrechen = nullptr;
    // The row itself, for a dialog's own buttons at its left end.
    QHBoxLayout *layout = nullptr;

    static ButtonRow addTo(QBoxLayout *layout, QDialog *dialog, bool withStandard);
};

} // namespace zenta
