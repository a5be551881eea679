#include "foundation/XMLElementPL.h"

XMLElementPL::XMLElementPL(const std::string& name, const XMLAttributeList& attributes) : name(name) {
    SetAttributes(attributes);
}

XMLElementPL::XMLElementPL(const XMLElementPL& other)
    : name(other.name), attributes(other.attributes), text(other.text) {
    CopyLiveChildren(other);
}

XMLElementPL& XMLElementPL::operator=(const XMLElementPL& other) {
    if (this != &other) {
        XMLElementPL copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void XMLElementPL::CopyLiveChildren(const XMLElementPL& other) {
    if (!other.children)
        return;
    ChildList::const_iterator last =
        other.recyclePosition ? ChildList::const_iterator(*other.recyclePosition) : other.children->cend();
    children.Reset(new ChildList(other.children->cbegin(), last));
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
