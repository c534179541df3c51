#pragma once

namespace Engine::Render::Detail {

// Four pixels' worth of a value, worked on at once.
using F4 = float __attribute__((vector_size(16)));
using I4 = int __attribute__((vector_size(16)));

} // namespace Engine::Render::Detail
