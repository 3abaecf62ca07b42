// What a walk learnt of an object that never changes while it lives, kept
// for the next call on the same object: the nesting and the parts of a
// shapely geometry read in GEOS, which shapely keeps as it was made.
//
// An entry is keyed by the object's address and by a state the object holds
// for its whole life (a shapely geometry's GEOS geometry), both compared at
// each look-up. A weak reference watches the object: its callback, a C
// function, drops the entry as the object goes, so that no entry outlives
// its object and no object made later at the same address meets it. An
// object whose type takes no weak reference is not kept. At most kCapacity
// entries are kept, the least recently used dropped first; a caller keeps
// only what took a walk of kWorthKeeping steps or more: making the weak
// reference, and calling back as the object goes, costs some ten steps, and
// small geometries would push out large ones.
//
// A weak reference's callback runs at any decref, in the middle of the
// module's own code too: no iterator or reference into the entries is held
// across anything that may free an object or run Python code (making the
// weak reference allocates, which may start CPython's collector), and an
// entry leaves the table before what it held is released. The GIL is held
// throughout.
//
// Use:
//     ObjectMemo<Depth>& memo = *new ObjectMemo<Depth>();  // never destroyed: it holds references
//     if (std::optional<Depth> d = memo.find(shape, geos)) ...
//     memo.keep(shape, geos, walked);
#pragma once
#include "runtime/ref.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace runtime {

// Steps of a walk (a geometry, a run of vertices, a ring) from which what it
// found is worth keeping.
inline constexpr std::size_t kWorthKeeping = 64;

// The weak references of a memo and their callback, the same for every kind
// of entry.
class MemoWatch {
public:
    MemoWatch(const MemoWatch&) = delete;
    MemoWatch& operator=(const MemoWatch&) = delete;

protected:
    MemoWatch() = default;
    ~MemoWatch() = default;

    // A new weak reference to `obj` whose callback hands it to forget();
    // empty where obj's type takes none, or where CPython has no memory for
    // it (the memo only saves time).
    Ref watch(PyObject* obj);

    // The object that `ref`, made by watch(), watched has gone.
    virtual void forget(PyObject* ref) = 0;

private:
    Ref callback_;  // bound to this memo; made at the first watch

    static PyObject* gone(PyObject* self, PyObject* ref);
};

template <class Value>
class ObjectMemo final : MemoWatch {
public:
    static constexpr std::size_t kCapacity = 32;

    ObjectMemo() { entries_.reserve(kCapacity); }

    // A copy of what is kept for `obj` holding `state`.
    std::optional<Value> find(PyObject* obj, const void* state) {
        const std::size_t i = index(obj, state);
        if (i == entries_.size()) return std::nullopt;
        entries_[i].used = ++clock_;
        return entries_[i].value;
    }

    // Keeps `value` for `obj` holding `state`, in place of what was kept.
    void keep(PyObject* obj, const void* state, const Value& value) {
        std::size_t i = index(obj, state);
        if (i < entries_.size()) {
            entries_[i].value = value;
            entries_[i].used = ++clock_;
            return;
        }
        Ref watching = watch(obj);
        if (!watching) return;
        // The collector may have dropped entries meanwhile: the slot is
        // chosen afresh, and nothing below runs Python code until the table
        // is settled.
        Entry fresh{obj, state, std::move(watching), ++clock_, value};
        i = slot(obj);
        if (i == entries_.size()) {
            entries_.push_back(std::move(fresh));  // within the capacity reserved
            return;
        }
        Entry dropped = std::move(entries_[i]);
        entries_[i] = std::move(fresh);
    }  // `dropped` released here

private:
    struct Entry {
        PyObject* key = nullptr;
        const void* state = nullptr;
        Ref watching;  // the weak reference to `key`
        std::uint64_t used = 0;
        Value value{};
    };
    std::vector<Entry> entries_;
    std::uint64_t clock_ = 0;

    std::size_t index(PyObject* obj, const void* state) const {
        std::size_t i = 0;
        while (i < entries_.size() && !(entries_[i].key == obj && entries_[i].state == state)) ++i;
        return i;
    }

    // Where a new entry for `obj` goes: over one for `obj` under another
    // state, at the end while there is room, else over the least recently
    // used.
    std::size_t slot(PyObject* obj) const {
        std::size_t oldest = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key == obj) return i;
            if (entries_[i].used < entries_[oldest].used) oldest = i;
        }
        return entries_.size() < kCapacity ? entries_.size() : oldest;
    }

    void forget(PyObject* ref) override {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].watching.get() != ref) continue;
            Entry gone = std::move(entries_[i]);
            if (i + 1 < entries_.size()) entries_[i] = std::move(entries_.back());
            entries_.pop_back();
            return;  // `gone` released here
        }
    }
};

}  // namespace runtime
