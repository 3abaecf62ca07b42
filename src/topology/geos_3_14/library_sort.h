// std::sort as GEOS's C++ library runs it: the introsort of the C++ library
// GEOS 3.14.1 was built with in shapely 2.2.0's wheels (libstdc++ of GCC 14,
// as the library's own machine code shows), comparison for comparison, move
// for move, each step beside the name of libstdc++'s function it
// reproduces.
//
// GEOS sorts the ring sections at a node with comparisons that are no
// strict weak order once an ordinate is NaN or infinite: two sections may
// each come before the other, or tie with a third that one of them precedes.
// std::sort is then undefined, and where the library's own sort does, on such
// input, decides whether GEOS raises, answers or faults. So its steps
// are reproduced here as they run: the median of three moved to the front,
// the partition around it that trusts the comparison to stop each scan, the
// heap sort past twice the depth of log2 n, and the final insertion sort, of
// the first 16 elements guarded and of the rest not. Every index is checked
// against the whole list, where the library reads on: a scan that would leave
// the list throws OutsideList, the point at which GEOS reads memory that is
// no section. A comparison that throws (GEOS's own error)
// leaves the list part-sorted, as there.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace topology::geos_3_14 {

// The library's sort would read outside the list here.
struct OutsideList {};

template <class T, class Less>
class LibrarySort {
public:
    LibrarySort(std::vector<T>& items, Less less) : v_(items), less_(less) {}

    // std::__sort: std::__introsort_loop, then std::__final_insertion_sort.
    void run() {
        const Index n = static_cast<Index>(v_.size());
        if (n == 0) return;
        introsort_loop(0, n, 2 * floor_log2(n));
        final_insertion_sort(0, n);
    }

private:
    using Index = std::ptrdiff_t;
    static constexpr Index kThreshold = 16;

    std::vector<T>& v_;
    Less less_;

    static Index floor_log2(Index n) {
        Index k = 0;
        while (n > 1) n >>= 1, ++k;
        return k;
    }
    T& at(Index i) {
        if (i < 0 || i >= static_cast<Index>(v_.size())) throw OutsideList{};
        return v_[static_cast<std::size_t>(i)];
    }
    bool less(Index i, Index j) { return less_(at(i), at(j)); }
    void swap(Index i, Index j) { std::swap(at(i), at(j)); }

    // std::__introsort_loop
    void introsort_loop(Index first, Index last, Index depth) {
        while (last - first > kThreshold) {
            if (depth == 0) {
                heap_sort(first, last);
                return;
            }
            --depth;
            const Index cut = partition_around_median(first, last);
            introsort_loop(cut, last, depth);
            last = cut;
        }
    }

    // std::__unguarded_partition_pivot
    Index partition_around_median(Index first, Index last) {
        move_median_to_first(first, first + 1, first + (last - first) / 2, last - 1);
        return unguarded_partition(first + 1, last, first);
    }

    // std::__move_median_to_first
    void move_median_to_first(Index result, Index a, Index b, Index c) {
        if (less(a, b)) {
            if (less(b, c)) swap(result, b);
            else if (less(a, c)) swap(result, c);
            else swap(result, a);
        } else if (less(a, c)) {
            swap(result, a);
        } else if (less(b, c)) {
            swap(result, c);
        } else {
            swap(result, b);
        }
    }

    // std::__unguarded_partition: each scan stops only where the comparison
    // says so.
    Index unguarded_partition(Index first, Index last, Index pivot) {
        while (true) {
            while (less(first, pivot)) ++first;
            --last;
            while (less(pivot, last)) --last;
            if (!(first < last)) return first;
            swap(first, last);
            ++first;
        }
    }

    // std::__partial_sort of the whole range (std::__heap_select, then
    // std::__sort_heap): a heap made, then emptied.
    void heap_sort(Index first, Index last) {
        const Index len = last - first;
        if (len >= 2) {
            for (Index parent = (len - 2) / 2;; --parent) {
                T value = at(first + parent);
                adjust_heap(first, parent, len, value);
                if (parent == 0) break;
            }
        }
        while (last - first > 1) {
            --last;
            T value = at(last);
            at(last) = at(first);
            adjust_heap(first, 0, last - first, value);
        }
    }

    // std::__adjust_heap, with std::__push_heap at its end
    void adjust_heap(Index first, Index hole, Index len, const T& value) {
        const Index top = hole;
        Index child = hole;
        while (child < (len - 1) / 2) {
            child = 2 * (child + 1);
            if (less(first + child, first + (child - 1))) --child;
            at(first + hole) = at(first + child);
            hole = child;
        }
        if ((len & 1) == 0 && child == (len - 2) / 2) {
            child = 2 * (child + 1);
            at(first + hole) = at(first + (child - 1));
            hole = child - 1;
        }
        Index parent = (hole - 1) / 2;
        while (hole > top && less_(at(first + parent), value)) {
            at(first + hole) = at(first + parent);
            hole = parent;
            parent = (hole - 1) / 2;
        }
        at(first + hole) = value;
    }

    // std::__final_insertion_sort
    void final_insertion_sort(Index first, Index last) {
        if (last - first <= kThreshold) {
            insertion_sort(first, last);
            return;
        }
        insertion_sort(first, first + kThreshold);
        for (Index i = first + kThreshold; i != last; ++i) unguarded_linear_insert(i);
    }

    // std::__insertion_sort
    void insertion_sort(Index first, Index last) {
        if (first == last) return;
        for (Index i = first + 1; i != last; ++i) {
            if (less(i, first)) {
                T value = at(i);
                for (Index k = i; k > first; --k) at(k) = at(k - 1);
                at(first) = value;
            } else {
                unguarded_linear_insert(i);
            }
        }
    }

    // std::__unguarded_linear_insert: walks down until the comparison stops
    // it.
    void unguarded_linear_insert(Index last) {
        T value = at(last);
        Index next = last - 1;
        while (less_(value, at(next))) {
            at(last) = at(next);
            last = next;
            --next;
        }
        at(last) = value;
    }
};

// Sorts `items` as the library's std::sort does with `less`; throws
// OutsideList where it would read outside them.
template <class T, class Less>
void library_sort(std::vector<T>& items, Less less) {
    LibrarySort<T, Less>(items, less).run();
}

}  // namespace topology::geos_3_14
