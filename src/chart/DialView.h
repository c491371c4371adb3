#pragma once

#include "DialPicture.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;

namespace zenta {

// The dial on screen: paints a DialPicture and turns the pointer with the
// mouse (a press or drag on the rim) and the keys (left and right by a
// degree, with Shift by a tenth). A click on a point's label reports it; the
// receiver decides what that selects.
class DialView : public QWidget
{
    Q_OBJECT

public:
    explicit DialView(QWidget *parent = nullptr);

    DialPicture &picture() { return m_picture; }
    const DialPicture &picture() const { return m_picture; }
    // Redraws after the picture was changed from outside.
    void pictureChanged();
    void setPointer(double position);
    double pointer() const { return m_picture.pointer(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The steps of the keys, in degrees of the dial.
    static constexpr double KEY_STEP = 1.0;
    static constexpr double FINE_KEY_STEP = 0.1;

signals:
    // The user turned the pointer to a dial position.
    void pointerTurned(double position);
    void pointClicked(int index, bool outer);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void turnTo(double position);

    DialPicture m_picture;
    bool m_dragging = false;
};

// The dial with what belongs to it: the choice of its size, the pointer's
// place, and beside it the list of every point and midpoint on the
// pointer's axis within the orb, or the tree of a clicked point. The
// midpoints come from the calc library's Midpoints.
class DialPanel : public QWidget
{
    Q_OBJECT

public:
    explicit DialPanel(QWidget *parent = nullptr);

    // inner: the chart's points; outer: a second chart's points on the
    // outer ring (empty for a one-ring chart).
    void setPoints(const QList<MidpointPoint> &inner, const QList<MidpointPoint> &outer);
    void setDialSize(double size);
    void setOrb(double orb);
    void setPalette(const WheelPalette &palette);

    double dialSize() const { return m_view->picture().dialSize(); }
    DialView *view() const { return m_view; }
    QListWidget *list() const { return m_list; }
    QComboBox *sizeBox() const { return m_sizeBox; }
    // The point whose tree the list shows, or -1 while it shows the axis.
    int treePoint() const { return m_treePoint; }
    bool treeOuter() const { return m_treeOuter; }

    // Roles of the list's rows: the hit as a QPoint(a, b) of indices into the
    // inner points (a == b for a point itself), and whether it is a point of
    // the outer ring.
    static constexpr int HitRole = Qt::UserRole;
    static constexpr int OuterRole = Qt::UserRole + 1;

signals:
    void dialSizeChosen(double size);

private:
    void onPointerTurned();
    void onPointClicked(int index, bool outer);
    void onSizeChosen(int row);
    void fillList();
    void fillAxis(const QString &title);
    void fillTree();
    void addRow(const QString &text, const QPoint &hit, bool outer);
    void updatePointerLabel();

    DialView *m_view = nullptr;
    QListWidget *m_list = nullptr;
    QComboBox *m_sizeBox = nullptr;
    QLabel *m_pointerLabel = nullptr;
    int m_treePoint = -1;
    bool m_treeOuter = false;
};

} // namespace zenta
