#pragma once

#include <queue>

namespace Vessmark::Common::Extensions {

class QueueExtension {
public:
    // Runs the action on every queued element from the front to the back, dequeuing nothing.
    template <class T, class Container, class Action>
    static void ForEach(const std::queue<T, Container>& queue, Action&& action) {
        for (const T& element : ElementsOf(queue)) {
            action(element);
        }
    }

private:
    // std::queue keeps its elements in the protected member `c`; a derived class may name it.
    template <class T, class Container>
    static const Container& ElementsOf(const std::queue<T, Container>& queue) {
        struct Access : std::queue<T, Container> {
            static const Container& Of(const std::queue<T, Container>& q) { return q.*&Access::c; }
        };
        return Access::Of(queue);
    }
};

}  // namespace Vessmark::Common::Extensions
