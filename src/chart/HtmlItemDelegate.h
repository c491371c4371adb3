#pragma once

#include <QStyledItemDelegate>

namespace zenta {

// Renders list rows whose text is a small piece of HTML (coloured symbols and
// signs), on their background brush or the selection colour.
class HtmlItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace zenta
