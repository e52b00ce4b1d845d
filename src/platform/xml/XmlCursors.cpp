#include "platform/xml/XmlCursors.h"

#include <array>
#include <cstdlib>

namespace {

struct Cursor {
    QDomNode parent;
    QString name;
    int position = -1;
    QDomElement element;
};

// A handful: a screen reads one or two lists at a time, each with a row's nested lists.
constexpr int kept = 8;

struct Cursors {
    std::array<Cursor, kept> entries;
    int next = 0; // the entry replaced next
};

thread_local Cursors cursors;

QDomElement walk(QDomElement from, const QString &name, int steps) {
    for (; steps > 0 && !from.isNull(); --steps)
        from = from.nextSiblingElement(name);
    for (; steps < 0 && !from.isNull(); ++steps)
        from = from.previousSiblingElement(name);
    return from;
}

} // namespace

QDomElement xmlCursors::nth(const QDomNode &parent, const QString &name, int position) {
    Cursor *same = nullptr;
    for (Cursor &c : cursors.entries)
        if (c.position >= 0 && c.parent == parent && c.name == name) same = &c;
    QDomElement found;
    // A remembered match is used only while it is still the parent's child.
    if (same && same->element.parentNode() == parent && std::abs(position - same->position) < position)
        found = walk(same->element, name, position - same->position);
    else
        found = walk(parent.firstChildElement(name), name, position);
    if (found.isNull()) return found;
    if (!same) {
        same = &cursors.entries[cursors.next];
        cursors.next = (cursors.next + 1) % kept;
    }
    *same = {parent, name, position, found};
    return found;
}

void xmlCursors::invalidate() {
    cursors = {};
}

void xmlCursors::forget(const QDomDocument &document) {
    for (Cursor &c : cursors.entries)
        if (!c.parent.isNull() && c.parent.ownerDocument() == document) c = {};
}
