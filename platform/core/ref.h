#pragma once
#include <memory>

namespace pf {

// Shared by an object (or component) and every handle to it; cleared the moment the
// object is removed, so handles read as none at once even though memory lives to the
// end of the frame.
struct LifeToken {
    bool alive = true;
};

// Non-owning handle that knows when its target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p), m_token(p ? p->lifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& o) : m_ptr(o.raw()), m_token(o.token()) {}

    T* get() const { return (m_token && m_token->alive) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    T* raw() const { return m_ptr; }
    const std::shared_ptr<LifeToken>& token() const { return m_token; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<LifeToken> m_token;
};

}  // namespace pf
