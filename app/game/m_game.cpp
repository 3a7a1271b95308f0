#include "app/game/m_game.h"
