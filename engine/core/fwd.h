#pragma once

// Declarations of the core's classes for headers that only name them (a reference, a pointer, a
// parameter); including the class's own header is then left to the source files.
namespace engine {

class Application;
class Asset;
class Behaviour;
class Component;
class FrameLoop;
class FramePhases;
class Layers;
class Logger;
class Object;
class Random;
class Resources;
class Runtime;
class Scene;
class SceneManager;
class SceneObject;
class Template;
class Time;
class TimerQueue;
class Transform;
struct RuntimeOptions;
template <class T>
class Ref;
enum class LogType : int;

}  // namespace engine
