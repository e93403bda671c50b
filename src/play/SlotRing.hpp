#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// A list that is added to at the back and mostly removed from the front, like the particles: a
// ring of slots in one array that keeps every object it has ever held. Removing from either end
// only moves a mark, and an element added later is assigned into a slot an earlier one left, so
// whatever heap memory its members own (a shape's vertices) is reused in place instead of freed
// and asked for again. The elements then stay where they were first made, one after the other,
// and a walk of the list reads memory in order instead of jumping about the heap (in a crowded
// arena that walk no longer fits in the processor's caches, and only an ordered walk is fetched
// ahead). Removing from the middle closes the gap by assignment, as a deque does; growing past
// the ring copies its elements into a larger one, in order.
template <typename T> class SlotRing {
    template <bool Const> class Iterator;

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }

    T& operator[](std::size_t i) { return slots[slotOf(i)]; }
    const T& operator[](std::size_t i) const { return slots[slotOf(i)]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[count - 1]; }
    const T& back() const { return (*this)[count - 1]; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, count); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    template <typename... Args> T& emplace_back(Args&&... args) {
        if (count < slots.size()) {
            // Copied, not moved, so the slot's element keeps its own heap blocks.
            const T added(std::forward<Args>(args)...);
            slots[slotOf(count)] = added;
        } else if (head == 0) {
            slots.emplace_back(std::forward<Args>(args)...);
        } else {
            // Made before the ring is unwrapped: the arguments may be one of its elements.
            T added(std::forward<Args>(args)...);
            unwrap();
            slots.push_back(std::move(added));
        }
        ++count;
        return back();
    }

    // Removes [first, last). From the front it only moves the mark; elsewhere the elements
    // behind the range are assigned forward over it, in order.
    iterator erase(const_iterator first, const_iterator last) {
        const std::size_t from = first.index;
        const std::size_t removed = last.index - first.index;
        if (from == 0) {
            head = slotOf(removed);
        } else {
            std::copy(iterator(this, last.index), end(), iterator(this, from));
        }
        count -= removed;
        return iterator(this, from);
    }

    // Lets go of every object and of the array, as a new game holds nothing of the last one's
    // crowd: what a ring keeps is bounded by its largest size within one game.
    void clear() {
        std::vector<T>().swap(slots);
        // equivalent: unwrap() sets the head before its next use -- mull-ignore-next: cxx_assign_const
        head = 0;
        count = 0;
    }

private:
    std::size_t slotOf(std::size_t i) const {
        const std::size_t at = head + i;
        // uncovered: SlotRing.HoldsWhatADequeHoldsThroughEveryChange -- mull-ignore-next: cxx_sub_to_add
        return at < slots.size() ? at : at - slots.size();
    }

    // Every slot holds an element and the first is not in the first slot: copies them, in order,
    // into a larger array from its start, so the next element goes at the array's end.
    void unwrap() {
        std::vector<T> ordered;
        // equivalent: any room asked for makes the same ring -- mull-ignore-next: cxx_mul_to_div
        ordered.reserve(slots.size() * 2);
        // uncovered: SlotRing.HoldsWhatADequeHoldsThroughEveryChange -- mull-ignore-next: cxx_init_const, cxx_lt_to_ge, cxx_lt_to_le, cxx_pre_inc_to_pre_dec
        for (std::size_t i = 0; i < count; ++i) {
            ordered.push_back((*this)[i]);
        }
        slots.swap(ordered);
        // uncovered: SlotRing.HoldsWhatADequeHoldsThroughEveryChange -- mull-ignore-next: cxx_assign_const
        head = 0;
    }

    std::vector<T> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

template <typename T> template <bool Const> class SlotRing<T>::Iterator {
    using Ring = std::conditional_t<Const, const SlotRing, SlotRing>;
    friend class SlotRing;

public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const T*, T*>;
    using reference = std::conditional_t<Const, const T&, T&>;

    Iterator() = default;
    Iterator(Ring* ring, std::size_t index) : ring(ring), index(index) {}
    // An iterator converts to a const one.
    template <bool WasConst, typename = std::enable_if_t<Const && !WasConst>>
    Iterator(const Iterator<WasConst>& other) : ring(other.ring), index(other.index) {}

    reference operator*() const { return (*ring)[index]; }
    pointer operator->() const { return &(*ring)[index]; }
    reference operator[](difference_type n) const { return *(*this + n); }

    Iterator& operator++() {
        ++index;
        return *this;
    }
    Iterator operator++(int) {
        Iterator was = *this;
        ++index;
        return was;
    }
    Iterator& operator--() {
        --index;
        return *this;
    }
    Iterator operator--(int) {
        Iterator was = *this;
        --index;
        return was;
    }
    Iterator& operator+=(difference_type n) {
        index = static_cast<std::size_t>(static_cast<difference_type>(index) + n);
        return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
        return static_cast<difference_type>(a.index) - static_cast<difference_type>(b.index);
    }

    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }
    friend bool operator!=(const Iterator& a, const Iterator& b) { return a.index != b.index; }
    friend bool operator<(const Iterator& a, const Iterator& b) { return a.index < b.index; }
    friend bool operator>(const Iterator& a, const Iterator& b) { return a.index > b.index; }
    friend bool operator<=(const Iterator& a, const Iterator& b) { return a.index <= b.index; }
    friend bool operator>=(const Iterator& a, const Iterator& b) { return a.index >= b.index; }

private:
    template <bool> friend class Iterator;

    Ring* ring = nullptr;
    std::size_t index = 0;
};
