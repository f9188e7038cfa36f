// Ownership of an object whose life is started and ended explicitly (by the library's start-up
// and teardown) rather than by the static initialisation of the record that holds it. The object
// lives on the heap, so the record's header needs only a declaration of T: the library's lower
// folders hold the record without seeing the window and device classes above them.
#pragma once

#include <utility>

template <typename T>
class Deferred {
public:
    constexpr Deferred() = default;
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;
    // Deliberately no destructor: the owner ends the object's life with destroy(), and the record
    // holding it is never destroyed before the teardown has run.

    template <typename... Args>
    T& construct(Args&&... args) {
        object_ = new T(std::forward<Args>(args)...);
        return *object_;
    }
    void destroy() {
        if (object_) {
            T* object = object_;
            object_ = nullptr;
            delete object;
        }
    }
    bool alive() const { return object_ != nullptr; }
    T* get() const { return object_; }
    T& operator*() const { return *object_; }
    T* operator->() const { return object_; }

private:
    T* object_ = nullptr;
};
