// Roles of components: what a registry tracks, and how an object finds the
// first component of a role.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/render/camera.hpp"

namespace {

using namespace platform;

// Checks role-based lookup with small component classes: two share one role, one has none of its
// own. The first test calls a standalone registry's hooks by hand and compares the recorded
// strings. The second adds components to an engine object and checks which one each lookup
// returns, then destroys the object.
class Probe : public Component {
public:
    using RoleClass = Probe;
    static RoleId roleId() {
        // The local static claims the id on the first call; later Probes and LoudProbes reuse it.
        static const RoleId id = claimRoleId("Probe");
        return id;
    }
    Probe() : Component(roleId()) {}
    explicit Probe(std::string n) : Component(roleId()), name(std::move(n)) {}
    std::string_view typeName() const override { return "Probe"; }
    std::string name;
};

// A subclass keeps its head's role.
class LoudProbe : public Probe {
public:
    std::string_view typeName() const override { return "LoudProbe"; }
};

class Plain : public Component {
public:
    std::string_view typeName() const override { return "Plain"; }
};

using ComponentRoles = testing_engine::EngineTest;

TEST_F(ComponentRoles, ARegistryCallsOnlyTheHooksOfTheComponentsRole) {
    ComponentRegistry registry;
    std::vector<std::string> seen;
    registry.track<Probe>([&](Probe& p) { seen.push_back("woke " + p.name); }, [&](Probe& p) { seen.push_back("gone " + p.name); });

    GameObject& o = engine.create("o");
    Probe& probe = o.add<Probe>("a");
    Plain& plain = o.add<Plain>();
    LoudProbe& loud = o.add<LoudProbe>();
    Camera& camera = o.add<Camera>();
    // Base pointers hide the concrete type, so the registry has only the component itself to go
    // by.
    for (Component* c : std::vector<Component*>{&probe, &plain, &loud, &camera}) {
        registry.woke(*c);
        registry.gone(*c);
    }
    // Plain and Camera add nothing; LoudProbe reaches the Probe hooks with its default empty name,
    // hence "woke " and "gone ".
    EXPECT_EQ(seen, (std::vector<std::string>{"woke a", "gone a", "woke ", "gone "}));
    EXPECT_EQ(plain.role(), kPlainRole);
    EXPECT_NE(probe.role(), camera.role());

    // A role accepts one pair of hooks; tracking it again throws.
    EXPECT_THROW(registry.track<Probe>([](Probe&) {}, [](Probe&) {}), std::logic_error);
}

TEST_F(ComponentRoles, AnObjectFindsTheFirstComponentOfARoleAndAnyOfAClass) {
    GameObject& o = engine.create("o");
    EXPECT_EQ(o.get<Probe>(), nullptr);
    o.add<Plain>();
    LoudProbe& first = o.add<LoudProbe>();
    o.add<Probe>("second");
    // LoudProbe was added before "second", so it wins the lookup by role.
    EXPECT_EQ(o.get<Probe>(), &first);
    EXPECT_EQ(o.get<LoudProbe>(), &first);
    EXPECT_EQ(o.getAll<Probe>().size(), 2u);
    // A role the engine does not track wakes, runs and leaves like any component.
    frames(2);
    engine.destroy(o.handle());
    frames(1);
    EXPECT_FALSE(engine.find("o"));
}

}  // namespace
