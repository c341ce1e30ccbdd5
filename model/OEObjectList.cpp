#include "model/OEObjectList.h"

#include <string>

#include "foundation/TaggedValues.h"
#include "model/Planet.h"
#include "model/ValueRanges.h"

namespace kestrane {

void TOEObjectList::RemoveByName(std::string_view name) {
    for (std::size_t i = items_.size(); i-- > 0;)
        if (items_[i]->Name == name) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

void TOEObjectList::CalculateAll(Extended jd) {
    CalculateRange(0, items_.size(), jd);
}

void TOEObjectList::CalculateRange(std::size_t first, std::size_t last, Extended jd) {
    if (last > items_.size()) last = items_.size();
    for (std::size_t i = first; i < last; ++i) items_[i]->Calculate(jd);
}

void TOEObjectList::WriteList(TTaggedWriter& writer) const {
    writer.WriteInteger(static_cast<std::int32_t>(items_.size()));
    for (const auto& body : items_) {
        writer.WriteString(body->Name);
        writer.WriteInteger(body->Color);
        writer.WriteBoolean(body->Visible);
        writer.WriteInteger(body->Id);
        const TOrbitalElements& el = body->Elements;
        for (Extended value : {el.Epoch, el.Inclination, el.Node, el.Perihelion, el.SemiMajorAxis, el.DailyMotion,
                               el.Eccentricity, el.MeanLongitude})
            writer.WriteReal(value);
        writer.WriteReal(body->Position.X);
        writer.WriteReal(body->Position.Y);
        writer.WriteReal(body->Position.Z);
    }
}

void TOEObjectList::ReadListV16(TTaggedReader& reader) {
    ReadList(reader, TRecordLayout::V16);
}
void TOEObjectList::ReadListV15(TTaggedReader& reader) {
    ReadList(reader, TRecordLayout::V15);
}
void TOEObjectList::ReadListV10(TTaggedReader& reader) {
    ReadList(reader, TRecordLayout::V10);
}

void TOEObjectList::ReadList(TTaggedReader& reader, TRecordLayout layout) {
    Clear();
    const std::int32_t count = reader.ReadInteger();
    // Each record is read in full before a body is made of it, so a damaged
    // record ends the read without leaving a half-filled body in the list.
    for (std::int32_t n = 0; n < count; ++n) {
        const std::string name = reader.ReadString();
        const TColor color = reader.ReadInteger();
        reader.ReadBoolean();  // stored Visible: a rebuilt body is visible
        const std::int32_t id = layout == TRecordLayout::V10 ? MinorBodyId : reader.ReadInteger();
        TOrbitalElements el;
        el.Epoch = reader.ReadReal();
        el.Inclination = reader.ReadReal();
        el.Node = reader.ReadReal();
        el.Perihelion = reader.ReadReal();
        el.SemiMajorAxis = reader.ReadReal();
        el.DailyMotion = reader.ReadReal();
        el.Eccentricity = reader.ReadReal();
        el.MeanLongitude = reader.ReadReal();
        if (layout == TRecordLayout::V16)
            for (int axis = 0; axis < 3; ++axis) reader.ReadReal();  // stored position: recomputed

        if (id >= 0 && id < PlanetCount) {
            Add(std::make_unique<TPlanet>(id, color));
        } else if (id == MinorBodyId) {
            // Values that no writer produces (an inclination of 1e4932, a
            // subnormal axis) would make every later computation of the body
            // fail; they mark the file as damaged.
            const std::string problem = ElementsOutOfRange(el);
            if (!problem.empty())
                throw EReadError("The elements of " + name + ": " + problem + " is outside its range");
            Add(std::make_unique<TAsteroid>(name, el, color));
        }
    }
}

}  // namespace kestrane
