#pragma once

#include <QList>
#include <QWidget>

namespace zenta {

// A small drawing of the dispositor chains of Sun to Pluto: each body points
// to the ruler of its sign; a body at home or a ring of mutual rulers stands
// on the top row, the bodies it disposes below it.
class DispositorDiagram : public QWidget
{
    Q_OBJECT

public:
    explicit DispositorDiagram(QWidget *parent = nullptr);

    // dispositors[i]: the body that rules body i's sign.
    void setDispositors(const QList<int> &dispositors, int finalDispositor);
    // How many steps body i lies below the top row (0 on it).
    static QList<int> levels(const QList<int> &dispositors);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_dispositors;
    int m_final = -1;
};

} // namespace zenta
