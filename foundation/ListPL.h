#pragma once
// The platform list: a singly linked list of copies with a count, a head, a
// tail and one iteration cursor. Appending never moves a stored item, so the
// pointer Append returns stays valid while the list lives.
#include "foundation/DebuggableException.h"

#include <cstdint>
#include <utility>

// The cursor of a ListPL was moved past its last item.
class NoMoreItemsException : public ExceptionPL {
public:
    NoMoreItemsException() : ExceptionPL("A ListPL iterator walked off the end of the list.") {}
};

// Two values kept together; the writer's attributes are Pair<StringPL, StringPL>
// (name, value).
template <typename First, typename Second> struct Pair {
    First first;
    Second second;

    Pair() : first(), second() {}
    Pair(const First& a, const Second& b) : first(a), second(b) {}
};

template <typename T> class ListPL {
    struct Node {
        explicit Node(const T& value) : item(value), next(nullptr) {}
        T item;
        Node* next;
    };

public:
    // Read-only walk over the items, head to tail; independent of the cursor.
    class ConstIterator {
    public:
        explicit ConstIterator(const Node* node) : node(node) {}
        const T& operator*() const { return node->item; }
        const T* operator->() const { return &node->item; }
        ConstIterator& operator++() {
            node = node->next;
            return *this;
        }
        bool operator==(const ConstIterator& other) const { return node == other.node; }
        bool operator!=(const ConstIterator& other) const { return node != other.node; }

    private:
        const Node* node;
    };

    ListPL() noexcept : count(0), head(nullptr), tail(nullptr), cursor(nullptr) {}
    // A copy of every item in order; the copy's cursor is at its head.
    ListPL(const ListPL& other) : ListPL() {
        try {
            for (const T& item : other)
                Append(item);
        } catch (...) {
            Clear();
            throw;
        }
        Rewind();
    }
    ListPL(ListPL&& other) noexcept : count(other.count), head(other.head), tail(other.tail), cursor(other.cursor) {
        other.count = 0;
        other.head = other.tail = other.cursor = nullptr;
    }
    ListPL& operator=(ListPL other) noexcept {
        Swap(other);
        return *this;
    }
    virtual ~ListPL() { Clear(); }

    // Stores a copy of item at the tail and returns the stored copy. The
    // cursor does not move, except that an empty list's cursor comes to rest
    // on the new (first) item.
    virtual T* Append(const T& item) {
        Node* node = new Node(item);
        if (tail)
            tail->next = node;
        else
            head = cursor = node;
        tail = node;
        ++count;
        return &node->item;
    }
    // The cursor goes to the head.
    virtual void Rewind() { cursor = head; }

    uint32_t Count() const noexcept { return count; }
    bool IsEmpty() const noexcept { return count == 0; }

    // True while the cursor stands on an item.
    bool HasCurrent() const noexcept { return cursor != nullptr; }
    // The item under the cursor; NoMoreItemsException when the cursor has
    // walked past the last item (or the list is empty).
    T& Current() const {
        if (!cursor)
            throw NoMoreItemsException();
        return cursor->item;
    }
    // Moves the cursor to the next item; moving it past the last item, or
    // moving it when it is already past the end, throws NoMoreItemsException.
    // After the move from the last item the cursor stands past the end.
    void Advance() {
        if (!cursor)
            throw NoMoreItemsException();
        cursor = cursor->next;
    }

    // Deletes every item; the cursor is past the end.
    void Clear() noexcept {
        while (head) {
            Node* next = head->next;
            delete head;
            head = next;
        }
        tail = cursor = nullptr;
        count = 0;
    }

    ConstIterator begin() const { return ConstIterator(head); }
    ConstIterator end() const { return ConstIterator(nullptr); }

    void Swap(ListPL& other) noexcept {
        std::swap(count, other.count);
        std::swap(head, other.head);
        std::swap(tail, other.tail);
        std::swap(cursor, other.cursor);
    }

private:
    uint32_t count;
    Node* head;
    Node* tail;
    Node* cursor;
};
