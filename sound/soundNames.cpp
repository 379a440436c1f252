/*
 * Maps sound numbers to file names. Numbers below 200 go through a fixed table of interface waves
 * in the wave folder. From 200 on, the hundreds pick a voice base name and the remainder picks the
 * remark line, giving a path in the character's Voice folder. Any number without a mapping yields
 * an empty string, which soundFileRelative passes on unchanged.
 */
#include "sound/soundNames.h"

namespace corvale::sound {

QString interfaceSoundFile(int number) {
    switch (number) {
        case 1:
            return QStringLiteral("buttonClick.wav");
        case 2:
            return QStringLiteral("error.wav");
        case 3:
            return QStringLiteral("connect.wav");
        case 4:
            return QStringLiteral("Inmsg.wav");
        case 5:
            return QStringLiteral("DorS.wav");
        case 6:
            return QStringLiteral("discardN.wav");
        case 7:
            return QStringLiteral("confirm.wav");
        case 8:
            return QStringLiteral("hcomplete.wav");
        case 9:
            return QStringLiteral("sdiscard.wav");
        case 10:
            return QStringLiteral("PorS.wav");
        case 11:
            return QStringLiteral("takstock.wav");
        case 12:
            return QStringLiteral("nono.wav");
        case 16:
            return QStringLiteral("cardMove.wav");
        case 17:
            return QStringLiteral("yourTurn.wav");
        case 18:
            return QStringLiteral("Delete.wav");
        case 19:
            return QStringLiteral("nameGet.wav");
        case 20:
            return QStringLiteral("startUp.wav");
        case 21:
            return QStringLiteral("end.wav");
        // Gaps such as 13 to 15, zero and negative numbers have no file.
        default:
            return {};
    }
}

QString voiceFileName(int number, int characterNumber) {
    const char* base = nullptr;
    // The hundreds choose the remark kind; hundreds 11, from 13 up, and below 2 have none.
    switch (number / 100) {
        case 2:
            base = "ginTalk";
            break;
        case 3:
            base = "knock";
            break;
        case 4:
            base = "Pass";
            break;
        case 5:
            base = "take";
            break;
        case 6:
            base = "IWon";
            break;
        case 7:
            base = "youWon";
            break;
        case 8:
            base = "youUnder";
            break;
        case 9:
            base = "delay";
            break;
        case 10:
            base = "myUnder";
            break;
        case 12:
            base = "greeting";
            break;
        default:
            return {};
    }
    // Only the last two digits number the line, so 305 gives "knock5.wav", and 1000 to 1099 fall
    // under myUnder.
    const QString name =
        QLatin1String(base) + QString::number(number % 100) + QStringLiteral(".wav");
    // The first two letters give way to the character prefix: for character 5, "knock5.wav"
    // becomes "P5ock5.wav".
    return QStringLiteral("P%1").arg(characterNumber) + name.mid(2);
}

QString soundFileRelative(int number, int characterNumber) {
    if (number < 200) {
        const QString file = interfaceSoundFile(number);
        // An unmapped number stays empty rather than becoming the bare folder "wave/".
        return file.isEmpty() ? file : QStringLiteral("wave/") + file;
    }
    const QString voice = voiceFileName(number, characterNumber);
    if (voice.isEmpty()) return voice;
    return QStringLiteral("P%1/Voice/").arg(characterNumber) + voice;
}

}  // namespace corvale::sound
