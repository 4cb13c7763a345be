/*
 * Supplies the fixed list of choices, in display order, for a form's state field.
 */
#include "app/screens/sign_in/registration_states.h"

namespace app {

const QStringList& RegistrationStates::all() {
    // Built on the first call and then shared, so the returned reference stays valid between
    // calls. The first entry repeats the text of kPlaceholder: the two must change together and
    // the entry must stay first, or a form that compares with the constant would take the
    // placeholder for a real state.
    static const QStringList states = {
        u"State"_qs,
        u"International"_qs,
        u"Andaman and Nicobar Islands"_qs,
        u"Andhra Pradesh"_qs,
        u"Arunachal Pradesh"_qs,
        u"Assam"_qs,
        u"Bihar"_qs,
        u"Chandigarh"_qs,
        u"Chhattisgarh"_qs,
        u"Dadra and Nagar Haveli"_qs,
        u"Daman and Diu"_qs,
        u"Delhi"_qs,
        u"Goa"_qs,
        u"Gujarat"_qs,
        u"Haryana"_qs,
        u"Himachal Pradesh"_qs,
        u"Jammu and Kashmir"_qs,
        u"Jharkhand"_qs,
        u"Karnataka"_qs,
        u"Kerala"_qs,
        u"Lakshadweep"_qs,
        u"Madhya Pradesh"_qs,
        u"Maharashtra"_qs,
        u"Manipur"_qs,
        u"Meghalaya"_qs,
        u"Mizoram"_qs,
        u"Nagaland"_qs,
        u"Odisha"_qs,
        u"Pondicherry"_qs,
        u"Punjab"_qs,
        u"Rajasthan"_qs,
        u"Sikkim"_qs,
        u"Tamil Nadu"_qs,
        u"Telangana"_qs,
        u"Tripura"_qs,
        u"Uttarakhand"_qs,
        u"Uttar Pradesh"_qs,
        u"West Bengal"_qs,
    };
    return states;
}

}  // namespace app
