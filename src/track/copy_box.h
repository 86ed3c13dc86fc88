#pragma once

#include <memory>

namespace marvane {

// A value kept on the heap that is copied with its holder: empty until made, deep-copied on copy,
// moved by handing the pointer over. For rarely set parts of records held by the million.
template <class T> class CopyBox {
public:
    CopyBox() = default;
    CopyBox(const CopyBox& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    CopyBox(CopyBox&&) noexcept = default;
    CopyBox& operator=(const CopyBox& other) {
        if (this != &other)
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    CopyBox& operator=(CopyBox&&) noexcept = default;
    ~CopyBox() = default;

    explicit operator bool() const { return static_cast<bool>(value_); }
    const T* get() const { return value_.get(); }
    // The value, made first when the box is empty.
    T& make() {
        if (!value_)
            value_ = std::make_unique<T>();
        return *value_;
    }
    void reset() { value_.reset(); }

private:
    std::unique_ptr<T> value_;
};

} // namespace marvane
