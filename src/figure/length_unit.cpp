#include "length_unit.h"

namespace strahlen {

std::string_view unitName(LengthUnit u) {
    switch (u) {
    case LengthUnit::Mm:
        return "mm";
    case LengthUnit::Cm:
        return "cm";
    case LengthUnit::Dm:
        return "dm";
    case LengthUnit::M:
        return "m";
    case LengthUnit::Km:
        return "km";
    case LengthUnit::None:
        break;
    }
    return "";
}

int unitExponent(LengthUnit u) {
    switch (u) {
    case LengthUnit::Mm:
        return -3;
    case LengthUnit::Cm:
        return -2;
    case LengthUnit::Dm:
        return -1;
    case LengthUnit::Km:
        return 3;
    case LengthUnit::M:
    case LengthUnit::None:
        break;
    }
    return 0;
}

LengthUnit unitOfName(std::string_view name) {
    for (LengthUnit u :
         {LengthUnit::Mm, LengthUnit::Cm, LengthUnit::Dm, LengthUnit::M, LengthUnit::Km})
        if (name == unitName(u))
            return u;
    return LengthUnit::None;
}

} // namespace strahlen
