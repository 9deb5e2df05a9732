// The records that belong to one family of calculators or tools (the loan
// terms, the desk calculator's running total): the application context
// holds each under its type, so the framework needs to know none of them.
//
// A family asks for its record with FamilyState<T>(ctx). The first request
// constructs it and registers it with the context; how long it lives is
// the record's own say, in `static constexpr Lifetime kLifetime`:
// Lifetime::Pass records are put back to their start state by
// ResetCalculatorInputs, Lifetime::Run records last the whole run.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace kestro {

enum class Lifetime { Pass, Run };

class FamilyStates {
  public:
    template <class T>
    T& get() {
        auto it = records_.find(std::type_index(typeid(T)));
        if (it == records_.end()) {
            auto held = std::make_unique<Held<T>>();
            it = records_.emplace(std::type_index(typeid(T)), std::move(held)).first;
        }
        return static_cast<Held<T>&>(*it->second).record;
    }

    // Puts every Lifetime::Pass record back to its start state.
    void resetPass() {
        for (auto& [type, held] : records_) held->resetPass();
    }

  private:
    struct Base {
        virtual ~Base() = default;
        virtual void resetPass() = 0;
    };
    template <class T>
    struct Held final : Base {
        T record{};
        void resetPass() override {
            if constexpr (T::kLifetime == Lifetime::Pass) record = T{};
        }
    };
    std::map<std::type_index, std::unique_ptr<Base>> records_;
};

}  // namespace kestro
