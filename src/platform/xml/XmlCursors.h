#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

// Lists are read row by row ("noticia[0]", "noticia[1]", ...): a walk from the parent's first child
// for every row would cost the whole list for each, and a list of thousands of rows would cost
// millions of steps. The last match of a few (parent, name) pairs is remembered, and the next walk
// under the same pair starts from it, forwards or backwards, whichever is shorter.
namespace xmlCursors {

// The child element of `parent` named `name` (empty: any) at `position` among those matches; null
// when there are fewer.
QDomElement nth(const QDomNode &parent, const QString &name, int position);
// The document's children changed: no remembered match can be trusted.
void invalidate();
// A document goes away: nothing of it is kept alive by a remembered match.
void forget(const QDomDocument &document);

} // namespace xmlCursors
