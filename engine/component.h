#pragma once
// The component model of the wrapper library: every component has an owner
// (the form it sits on), a name and a tag, and an owner lists the components
// on it in creation order. The owner does not own their memory: whoever
// creates a component keeps it, and a component leaves its owner's list when
// it is destroyed.

#include <string>
#include <vector>

namespace vantorex {

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }

    std::string Name;
    int Tag = 0;

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

}  // namespace vantorex
