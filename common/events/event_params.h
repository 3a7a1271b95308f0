#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "common/events/event_errors.h"

namespace Vessmark::Utils {

// A pack of untyped arguments with a read cursor, handed by value to each listener: every
// listener starts reading where the sender left the cursor. The arguments are shared between
// copies and never change after construction.
class EventParams {
public:
    EventParams() : m_Args(EmptyArgs()) {}
    explicit EventParams(std::vector<std::any> args)
        : m_Args(std::make_shared<const std::vector<std::any>>(std::move(args))) {}

    template <class... Values>
    static EventParams Of(Values&&... values) {
        std::vector<std::any> args;
        args.reserve(sizeof...(Values));
        (args.emplace_back(std::forward<Values>(values)), ...);
        return EventParams(std::move(args));
    }

    // A pack with no argument.
    static const EventParams& Empty();

    // Throws std::out_of_range for an index outside the arguments.
    const std::any& operator[](int index) const;
    explicit operator const std::vector<std::any>&() const { return *m_Args; }

    std::size_t Count() const { return m_Args->size(); }
    std::uint32_t CurrentPosition() const { return m_CurrentPosition; }

    // ElementAt at the cursor; the cursor advances whether or not a T was read.
    template <class T>
    T Next() {
        T value = ElementAt<T>(m_CurrentPosition);
        ++m_CurrentPosition;
        return value;
    }

    // The argument at `index` when it holds a T, else T's default; past the end also an error
    // line through the log facade.
    template <class T>
    T ElementAt(std::uint32_t index) const {
        if (index >= m_Args->size()) {
            ReportEventError(
                fmt::format("Index is {0} but args count is {1}", index, m_Args->size()));
            return T{};
        }
        if (const T* value = std::any_cast<T>(&(*m_Args)[index])) {
            return *value;
        }
        return T{};
    }

    // The first argument that holds a T, else T's default.
    template <class T>
    T FirstOf() const {
        for (const std::any& arg : *m_Args) {
            if (const T* value = std::any_cast<T>(&arg)) {
                return *value;
            }
        }
        return T{};
    }

    auto begin() const { return m_Args->begin(); }
    auto end() const { return m_Args->end(); }

private:
    static const std::shared_ptr<const std::vector<std::any>>& EmptyArgs();

    std::shared_ptr<const std::vector<std::any>> m_Args;
    std::uint32_t m_CurrentPosition = 0;
};

}  // namespace Vessmark::Utils
