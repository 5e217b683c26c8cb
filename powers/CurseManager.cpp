#include "powers/CurseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "round/GameManager.h"

namespace lex {

void CurseManager::UseActiveCurses() {
    GameManager* manager = gameObject().GetComponent<GameManager>();
    if (!manager) manager = gameObject().scene().FindObjectOfType<GameManager>();
    if (manager) manager->ManagingCurses = false;
}

}  // namespace lex
