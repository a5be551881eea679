#include "foundation/XMLElementPL.h"

XMLElementPL::XMLElementPL(const std::string& name, const XMLAttributeList& attributes) : name(name) {
    SetAttributes(attributes);
}

XMLElementPL::XMLElementPL(const XMLElementPL& other) : XMLElementPL(ShallowCopy(), other) {
    if (!other.children)
        return;
    // Each pair is a source element and its copy that still lacks children;
    // list nodes never move, so the copies stay where they were made.
    std::vector<std::pair<const XMLElementPL*, XMLElementPL*>> pending(1, std::make_pair(&other, this));
    while (!pending.empty()) {
        const XMLElementPL& source = *pending.back().first;
        XMLElementPL& copy = *pending.back().second;
        pending.pop_back();
        if (!source.children)
            continue;
        ChildList::const_iterator last =
            source.recyclePosition ? ChildList::const_iterator(*source.recyclePosition) : source.children->cend();
        copy.children.Reset(new ChildList);
        for (ChildList::const_iterator child = source.children->cbegin(); child != last; ++child) {
            copy.children->push_back(XMLElementPL(ShallowCopy(), *child));
            pending.emplace_back(&*child, &copy.children->back());
        }
    }
}

XMLElementPL& XMLElementPL::operator=(const XMLElementPL& other) {
    if (this != &other) {
        XMLElementPL copy(other);
        *this = std::move(copy);
    }
    return *this;
}

XMLElementPL::~XMLElementPL() {
    if (!children)
        return;
    // Every grandchild list is spliced onto the end of the one list being
    // walked, so the list ends holding only elements without children, and
    // nothing is allocated on the way (this runs while unwinding from an
    // exhausted heap too).
    recyclePosition.reset();
    std::unique_ptr<ChildList> all(children.Release());
    for (XMLElementPL& element : *all) {
        element.recyclePosition.reset();
        if (element.children) {
            std::unique_ptr<ChildList> below(element.children.Release());
            all->splice(all->end(), *below);
        }
    }
}

XMLElementPL::ChildList& XMLElementPL::Children() {
    if (!children)
        children.Reset(new ChildList);
    if (recyclePosition) {
        children->erase(*recyclePosition, children->end());
        recyclePosition.reset();
    }
    return *children;
}

void XMLElementPL::Recycle(const std::string& newName, const XMLAttributeList& newAttributes) {
    name = newName;
    SetAttributes(newAttributes);
    text.clear();
    if (children && !children->empty()) {
        if (recyclePosition)
            *recyclePosition = children->begin();
        else
            recyclePosition.reset(new ChildList::iterator(children->begin()));
    } else {
        recyclePosition.reset();
    }
}

XMLElementPL& XMLElementPL::AddChild(const std::string& childName, const XMLAttributeList& childAttributes) {
    if (recyclePosition && *recyclePosition != children->end()) {
        XMLElementPL& child = **recyclePosition;
        child.Recycle(childName, childAttributes);
        ++*recyclePosition;
        return child;
    }
    if (!children)
        children.Reset(new ChildList);
    children->emplace_back(childName, childAttributes);
    return children->back();
}

void XMLElementPL::SetAttributes(const XMLAttributeList& source) {
    // Assigning pair by pair keeps the capacity of the texts already there.
    attributes.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        attributes[i] = *source[i];
}
