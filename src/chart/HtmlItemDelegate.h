#pragma once

#include <QCache>
#include <QStyledItemDelegate>
#include <QTextDocument>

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

private:
    // The laid-out document of a row text in a font. Every refresh of a chart
    // tab rebuilds its rows, mostly with the texts they had, and the view asks
    // each row for its size and its picture: parsing the HTML once per text
    // keeps a time step in the tab quick.
    QTextDocument *document(const QStyleOptionViewItem &option) const;

    mutable QCache<QString, QTextDocument> m_documents{512};
};

} // namespace zenta
