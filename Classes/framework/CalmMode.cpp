/*
 * Reads the parents' option on each call, and changes nothing about an effect while calm mode is
 * off.
 */
#include "Classes/framework/CalmMode.h"

#include <algorithm>

#include "Classes/app/ParentsOptions.h"
#include "platform/particles/ParticleSystem.h"

bool CalmMode::on() {
    return ParentsOptions::calm();
}

bool CalmMode::isFestive(const std::string& file) {
    return file.find("firework") != std::string::npos || file.find("confetti") != std::string::npos;
}

void CalmMode::soften(mz::ParticleSystem* system, const std::string& file) {
    if (!system || !on() || !isFestive(file)) return;
    system->setEmissionRate(system->getEmissionRate() * kParticleShare);
}

std::size_t CalmMode::fireworkCount(std::size_t designed) {
    if (!on()) return designed;
    // Whole division: 20 designed give 4, 7 give 1 raised to 2; the outer min keeps a single one
    // at 1.
    return std::min(designed, std::max(kFewestFireworks, designed / kFireworkShare));
}
