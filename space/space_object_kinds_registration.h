#pragma once
// Every kind of space object the factory can make; called once before a
// system is read.
namespace vantorex {
void Register_Space_Object_Kinds();
}  // namespace vantorex
