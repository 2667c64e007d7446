#pragma once

#include "data/instrument.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// The tunings in order, kept small so that a file of millions of them fits
// in a few times its size: the names side by side in one string, and each
// open string as one byte (its name without octave, and the octave). An
// Instrument is made only for the tuning asked for.
class TuningStore {
public:
    TuningStore() = default;
    TuningStore(std::initializer_list<Instrument> tunings);

    std::size_t size() const { return m_nameEnds.size(); }
    bool empty() const { return m_nameEnds.empty(); }
    std::string_view name(std::size_t index) const;
    // The strings of the tuning at `index`, without making its Instrument.
    int stringCount(std::size_t index) const;
    // The tuning at `index`, capo 0; at() checks the index, [] does not.
    Instrument operator[](std::size_t index) const;
    Instrument at(std::size_t index) const;
    Instrument front() const { return (*this)[0]; }

    // Room for `count` more tunings whose names take `nameBytes` in all.
    void reserve(std::size_t count, std::size_t nameBytes);
    // The tuning's open names must be ones parseNote reads, and it must have
    // MinStringCount to MaxStringCount strings; throws std::invalid_argument
    // otherwise.
    void push_back(const Instrument& tuning);
    // Drops the tunings from `count` on.
    void truncate(std::size_t count);

    // The index of the first tuning named exactly `name`.
    std::optional<std::size_t> find(std::string_view name) const;

    class Iterator {
    public:
        Iterator(const TuningStore& store, std::size_t index) : m_store(&store), m_index(index) {}
        Instrument operator*() const { return (*m_store)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const TuningStore* m_store;
        std::size_t m_index;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    bool operator==(const TuningStore&) const = default;

private:
    // A byte a string, string 1 first; NoString past the instrument's strings.
    using OpenStrings = std::array<std::uint8_t, MaxStringCount>;
    static constexpr std::uint8_t NoString = 0xff;
    // What an instrument line gave a tuning. Few tunings have one, so they
    // are kept apart, in the order of their tunings.
    struct Body {
        std::uint32_t index = 0;
        InstrumentKind kind = InstrumentKind::Guitar;
        double scaleLengthMm = 0;
        int neckFrets = 0;
        bool operator==(const Body&) const = default;
    };

    std::string m_names;
    std::vector<std::uint32_t> m_nameEnds;
    std::vector<OpenStrings> m_openStrings;
    std::vector<Body> m_bodies;
};

} // namespace tavrin
