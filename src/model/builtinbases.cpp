#include "model/builtinbases.h"

#include <memory>
#include <mutex>

#include "model/devicetype.h"
#include "model/predefinedprofiles.h"
#include "model/protocol.h"

namespace {

// One row's base: filled by the first caller, read by all.
struct Slot
{
    std::once_flag once;
    std::unique_ptr<const Protocol> profile;
};

} // namespace

const Protocol *BuiltInBases::At(int row)
{
    const QVector<PredefinedProfiles::Entry> &catalogue = PredefinedProfiles::Instance();
    if (row < 0 || row >= catalogue.size())
        return nullptr;
    static const std::unique_ptr<Slot[]> bases(new Slot[size_t(catalogue.size())]);
    Slot &slot = bases[size_t(row)];
    std::call_once(slot.once, [&slot, &catalogue, row] {
        auto base = std::make_unique<Protocol>(DeviceType::Unset, false);
        if (base->LoadPredefined(catalogue.at(row).second, row, nullptr))
            slot.profile = std::move(base);
    });
    return slot.profile.get();
}
