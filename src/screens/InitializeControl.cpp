#include "screens/InitializeControl.h"

#include "save/SaveDataManager.h"
#include "screens/VariableManager.h"
#include "services/AdMobInitialize.h"
#include "sound/BGMManager.h"
#include "sound/SE2DManager.h"
#include "table/Utility.h"

void InitializeControl::Start() {
    // The order matters: the variable manager copies the levels from the
    // profile, and the sound managers read their switches from it.
    SaveDataManager::instance()->Setup();
    VariableManager::instance()->Setup();
    SD_User* user = SaveDataManager::instance()->USER();

    SE2DManager::instance()->Setup();
    SE2DManager::instance()->SoundValid(user ? user->SE_ON() : true);

    BGMManager::instance()->Setup();
    // A stored track outside the three (left by another writer) stays silent
    // rather than reaching the loader.
    if (user && user->BGM_ID() >= 0 && user->BGM_ID() < static_cast<int>(SoundIDs::E_BGM::NUM)) {
        auto id = static_cast<SoundIDs::E_BGM>(user->BGM_ID());
        BGMManager::instance()->Load(id);
        BGMManager::instance()->Play(id, 1.0f, 0.0f, 0.0f);
    }

    AdMobInitialize::Initialize();

    if (user) {
        user->IncrementPlayCount();
        user->Save(false);
    }
    Utility::LoadScene("Title");
}
