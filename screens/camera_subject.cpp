#include "screens/camera_subject.h"

#include "space/ship.h"

namespace vantorex {

TCamera_Subject Camera_Subject_Of(const TSpace_Object& object) {
    TCamera_Subject subject;
    subject.Position = object.Position();
    subject.Heading = object.Get_Heading();
    if (const auto* ship = dynamic_cast<const TShip*>(&object)) {
        const TShip_Fields& fields = ship->Fields();
        subject.Target_ID = fields.Target_ID;
        // The first distance is the rotating portrait's; the camera uses the
        // side, overhead and the two above-behind distances.
        subject.View_Distance = fields.Viewing_Distances[1];
        subject.Overhead_Height = fields.Viewing_Distances[2];
        subject.Chase_Distance = fields.Viewing_Distances[3];
        subject.Chase_Height = fields.Viewing_Distances[4];
    }
    return subject;
}

}  // namespace vantorex
