<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Microphone</name>
    <message>
        <source>话筒反馈：</source>
        <translation>Feedback:</translation>
    </message>
    <message>
        <source>话筒噪声门</source>
        <translation>Gate</translation>
    </message>
    <message>
        <source>话筒调用模式:</source>
        <translation>Phone call</translation>
    </message>
    <message>
        <source>话筒保存模式:</source>
        <translation>Phone save</translation>
    </message>
    <message>
        <source>KTV</source>
        <translation>KTV</translation>
    </message>
    <message>
        <source>唱将</source>
        <translation>high pitch</translation>
    </message>
    <message>
        <source>抒情</source>
        <translation>lyric</translation>
    </message>
    <message>
        <source>专业</source>
        <translation>Low cut</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>meeting</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>custom</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>输入选择：</source>
        <translation>Input Selection:</translation>
    </message>
    <message>
        <source>音乐调用模式:</source>
        <translation>Music called</translation>
    </message>
    <message>
        <source>音乐保存模式:</source>
        <translation>Music saved</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation> BLE</translation>
    </message>
    <message>
        <source>U盘</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>optical</translation>
    </message>
    <message>
        <source>模拟</source>
        <translation>simulation</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>straight in</translation>
    </message>
    <message>
        <source>高音升</source>
        <translation>Sing to</translation>
    </message>
    <message>
        <source>中音升</source>
        <translation>alto voice</translation>
    </message>
    <message>
        <source>低切</source>
        <translation>major</translation>
    </message>
    <message>
        <source>高低升</source>
        <translation>High low</translation>
    </message>
    <message>
        <source>低音升</source>
        <translation>bass boost</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>输入选择：</source>
        <translation>Input Selection:</translation>
    </message>
    <message>
        <source>音量平衡</source>
        <translation>Music Balance</translation>
    </message>
    <message>
        <source>蓝牙</source>
        <translation>BLE</translation>
    </message>
    <message>
        <source>U盘</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>optical</translation>
    </message>
    <message>
        <source>模拟</source>
        <translation>simulation</translation>
    </message>
    <message>
        <source>音乐调用模式:</source>
        <translation>Music called</translation>
    </message>
    <message>
        <source>音乐保存模式:</source>
        <translation>Music saved</translation>
    </message>
    <message>
        <source>直通</source>
        <translation>straight in</translation>
    </message>
    <message>
        <source>高音升</source>
        <translation>high pitch</translation>
    </message>
    <message>
        <source>中音升</source>
        <translation>alto voice</translation>
    </message>
    <message>
        <source>低切</source>
        <translation>Low cut</translation>
    </message>
    <message>
        <source>高低升</source>
        <translation>High low</translation>
    </message>
    <message>
        <source>低音升</source>
        <translation>bass boost</translation>
    </message>
    <message>
        <source>话筒反馈：</source>
        <translation>Feedback:</translation>
    </message>
    <message>
        <source>话筒噪声门</source>
        <translation>Gate</translation>
    </message>
    <message>
        <source>话筒调用模式:</source>
        <translation>Phone call</translation>
    </message>
    <message>
        <source>话筒保存模式:</source>
        <translation>Phone save</translation>
    </message>
    <message>
        <source>KTV</source>
        <translation>KTV</translation>
    </message>
    <message>
        <source>唱将</source>
        <translation>Sing to</translation>
    </message>
    <message>
        <source>抒情</source>
        <translation>lyric</translation>
    </message>
    <message>
        <source>专业</source>
        <translation>major</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>meeting</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>custom</translation>
    </message>
</context>
</TS>
