#include "HtmlItemDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

namespace zenta {

QTextDocument *HtmlItemDelegate::document(const QStyleOptionViewItem &option) const
{
    const QString key = option.font.key() + QChar(0x1F) + option.text;
    if (QTextDocument *cached = m_documents.object(key))
        return cached;
    auto *doc = new QTextDocument;
    doc->setDefaultFont(option.font);
    doc->setHtml(option.text);
    m_documents.insert(key, doc);
    return doc;
}

void HtmlItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);

    const bool selected = opt.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(opt.rect, opt.palette.brush(QPalette::Highlight));
    else if (opt.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(opt.rect, opt.backgroundBrush);

    QTextDocument *doc = document(opt);

    QAbstractTextDocumentLayout::PaintContext context;
    if (selected)
        context.palette.setBrush(QPalette::Text, opt.palette.brush(QPalette::HighlightedText));

    painter->save();
    painter->translate(opt.rect.topLeft());
    painter->setClipRect(QRect(QPoint(0, 0), opt.rect.size()));
    doc->documentLayout()->draw(painter, context);
    painter->restore();
}

QSize HtmlItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QTextDocument *doc = document(opt);
    return QSize(int(doc->idealWidth()), int(doc->size().height()));
}

} // namespace zenta
