// The notice exactly as the player must read it, written out in full so a
// changed word or a lost blank shows up in the tests.
#pragma once

namespace expected {

#define QUILLET_NOTICE_OPENING                                                                 \
    "\n\nThis program uses MPEG compressed audio."                                             \
    "\n\nYour computer may not have an MPEG utility installed that is capable of playing the " \
    "audio for this game."                                                                     \
    "Microsoft NetShow v2.0 can be downloaded free of charge from the "                        \
    "following URL \"https://corvale.example/netshow/\".  "                                    \
    "\n\nThis free utility will add MPEG capability to your sound system."

inline constexpr const char* noticeWithoutInstaller = QUILLET_NOTICE_OPENING
    "nsplay.exe must be installed to insure compatibility with Corvale wave compression. "
    "NOTE:  This program will function without sounds if an MPEG player isn't found.";

inline constexpr const char* noticeWithInstaller = QUILLET_NOTICE_OPENING
    "Microsoft NetShow v2.0 is supplied with this program, "
    "click the Install NetShow button to install this program now. ";

#undef QUILLET_NOTICE_OPENING

inline constexpr const char* trademarkNetShow =
    "NetShow is a registered trademark of Microsoft Corp.";

}  // namespace expected
